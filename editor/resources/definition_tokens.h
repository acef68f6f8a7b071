#pragma once

// Words of the definition streams (RCDATA resources) that describe record
// types, soft dialogs and property sheets. Shared by the resource scripts that
// write the streams and by the code that reads them, so plain macros only.
// Every item of a stream is one 16-bit word.

// Structure
#define SD_BEGIN 0x0001
#define SD_END 0x0002
#define SD_IFTRUE 0x0003
#define SD_IFFALSE 0x0004

// Sections
#define SD_REFERENCES 0x1001
#define SD_DATA 0x1002
#define SD_VERIFICATION 0x1004
#define SD_DLGDATALINK 0x1006
#define SD_SOFTCONTROL 0x1007
#define SD_NOTIFICATION 0x1008

// Statements
#define SD_SRVERSION 0x2001
#define SD_SRSTYLE 0x2002
#define SD_NOTIF 0x2301
#define SD_COND 0x3001
#define SD_EXTENSION 0x3002
#define SD_REACTION 0x3102
#define SD_MSGBOX 0x3103
#define SD_MSGBEEP 0x3104
#define SD_SOFTDLG 0x3201
#define SD_DLGRES 0x3202
#define SD_FIELD 0x3203
#define SD_DATALINK 0x3204
#define SD_PLAINCTRL 0x3206
#define SD_GROUPCTRL 0x3207
#define SD_SUBCTRL 0x3208
#define SD_PROPSHEET 0x3209
#define SD_PARAM 0x320A
#define SD_DLGHELP 0x320B

// The format version that heads DATA, VERIFICATION, DLGDATALINK and SOFTCONTROL.
#define SD_VERSION_MAJOR 1
#define SD_VERSION_MINOR 1
#define SD_VERSION SD_SRVERSION, SD_VERSION_MAJOR, SD_VERSION_MINOR

// Every style word carries the marker; two tests compare whole style words.
#define SDS_MARK 0x8000
#define SDS_FLAGS 0x0FFF
#define SDS(bits) (SDS_MARK | (bits))

// Native types of fields (word 2 of FIELD).
#define SDT_NONE 0
#define SDT_INT16 1
#define SDT_INT32 2
#define SDT_TEXT 3
#define SDT_BOOL 4
#define SDT_MONTHANDDAY 5
#define SDT_TIME 6
#define SDT_RECORDSET 7

// Memory representations of fields.
#define SDM_CHAR 0x8020
#define SDM_MEMSTRINGTABLEID 0x8040
#define SDM_INT32 0x8080
#define SDM_INT16 0x8100
#define SDM_BOOL 0x8200
#define SDM_STRING 0x8400
#define SDM_OBARRAY 0x8800

// FIELD style bits.
#define SDS_FIELD_PLAIN 0x0001
#define SDS_FIELD_RESERVED_FIRST 0x0002
#define SDS_FIELD_ROW_TYPE 0x0004
#define SDS_FIELD_RESERVED_LAST 0x0008
#define SDS_FIELD_SYMBOL 0x0010
#define SDS_FIELD_CHAR 0x0020
#define SDS_FIELD_MEMSTRINGTABLEID 0x0040
#define SDS_FIELD_INT16 0x0100
#define SDS_FIELD_BOOL 0x0200
#define SDS_FIELD_STRING 0x0400
#define SDS_FIELD_MEMORY_BITS 0x0760
// The usual field: the plain bit and the marker; a record set adds its row type.
#define SDS_FIELD SDS(SDS_FIELD_PLAIN)
#define SDS_FIELD_ROWS SDS(SDS_FIELD_PLAIN | SDS_FIELD_ROW_TYPE)

// Operand keys of FIELD.
#define SDK_FIELD_RESERVED_FIRST 0x8002
#define SDK_FIELD_ROW_TYPE 0x8004
#define SDK_FIELD_RESERVED_LAST 0x8008
#define SDK_FIELD_SYMBOL 0x8010

// COND style bits.
#define SDS_COND_NOT 0x0001
#define SDS_COND_RANGE_INCLUSIVE 0x0010
#define SDS_COND_RANGE_EXCLUSIVE 0x0020
#define SDS_COND_BLANK 0x0040
#define SDS_COND_UNTESTED 0x0080
#define SDS_COND_EQUAL 0x0100
#define SDS_COND_GREATER 0x0200
#define SDS_COND_OPERAND_FIELD 0x0400
#define SDS_COND_MIN_PASSWORD_LENGTH 0x0800

// SRSTYLE word: stop the check at the first failure.
#define SD_VERIFY_STOP_AT_FIRST 0x2201

// MSGBOX: word 1 and style bits.
#define SD_MSGBOX_MARKER 0x8000
#define SDS_MSG_NAME 0x0001
#define SDS_MSG_VALUE 0x0002
#define SDS_MSG_INSERT_INVALID 0x0004
#define SDS_MSG_GENERIC 0x0008
#define SDS_MSG_OPERAND_FIELD 0x0100
#define SDS_MSG_NO_INSERTS 0x0400
#define SDS_MSG_SILENT 0x0800
#define SDK_MSG_FIELD 0x8100

// REACTION codes and the key of the set-text operand.
#define SD_REACT_ENABLE 1125
#define SD_REACT_DISABLE 1126
#define SD_REACT_SETTEXT 1127
#define SD_REACT_SETFOCUS 1129
#define SDK_REACT_TEXT 1128

// Control kinds of PLAINCTRL and GROUPCTRL.
#define SD_CTRL_BITMAPBUTTON 0x4001
#define SD_CTRL_LISTVIEW 0x4003
#define SD_CTRL_EDIT 0x4004
#define SD_CTRL_COMBOBOX 0x4006
#define SD_CTRL_GROUP 0x4071
#define SD_CTRL_RADIOGROUP 0x4072
#define SD_CTRL_ITEMPICKER 0x4076
#define SD_CTRL_ITEMEDITOR 0x4077
#define SD_CTRL_UPDOWNEDIT 0x4078
#define SD_CTRL_APPFILECOMBO 0x4079

// PLAINCTRL, GROUPCTRL, DATALINK and PARAM style bits that decide operands.
#define SDS_CTRL_FIRST_OPERAND 0x0001
#define SDS_CTRL_SHOW_ZERO_BLANK 0x0002
#define SDS_CTRL_COMBO_VALUE 0x0004
#define SDS_CTRL_COMBO_FIRST 0x0008
#define SDS_CTRL_LIST_ICONS 0x0001
#define SDS_CTRL_LIST_CHECKS 0x0002
#define SDS_CTRL_APPFILE_IMAGES 0x0004
#define SDK_GROUP_IMAGES 0x8004
#define SDS_DATALINK_ROW 0x0002
#define SDS_PARAM_KEYED_ROW 0x0001

// Notification codes of NOTIF headers.
#define SD_NOTIF_INITIALIZED 1025
#define SD_NOTIF_CLICKED 1028
#define SD_NOTIF_CHECKED 1029
#define SD_NOTIF_UNCHECKED 1030
#define SD_NOTIF_CHANGED 1037

// Application commands of EXTENSION statements, run on the session controller.
#define SD_APPCMD_RECORD_VOICE_ITEM 32000
#define SD_APPCMD_IMPORT_VOICE_ITEM 32001
#define SD_APPCMD_IMPORT_FAX_ITEM 32002
#define SD_APPCMD_RECORD_VOICE_FOR_FAX_ITEM 32003
#define SD_APPCMD_IMPORT_VOICE_FOR_FAX_ITEM 32004
#define SD_APPCMD_RECORD_SPOKEN_NAME 32005
#define SD_APPCMD_IMPORT_SPOKEN_NAME 32006
#define SD_APPCMD_REMOVE_FAX_ITEM_ON_SERVER 32007

// Data sources of the session controller that combo boxes and lists show.
#define SD_SOURCE_APPS_NEW 2305
#define SD_SOURCE_APPS_OPEN 2306
#define SD_SOURCE_APPS_SAVE_AS 2307
#define SD_SOURCE_APPS_DELETE 2308
#define SD_SOURCE_APPS_IMPORT 2309
#define SD_SOURCE_APPS_LOCKS 2310
#define SD_SOURCE_PROMPTS 2311
#define SD_SOURCE_RESPERM_LISTS 2312
#define SD_SOURCE_LANGUAGES 2313
#define SD_SOURCE_IMPORTED_APPS 2314
#define SD_SOURCE_VOLUMES 2316

#pragma once

// String ids of the program diagram and program file messages.
#define IDS_CANT_FIND_POWERBLOCK 29
#define IDS_CANT_MOVE_BETWEEN_PAGES 52

// Program objects, gotos and palette icons.
#define IDS_OOM_SUPERBLOCK_GROUP 36
#define IDS_OOM_DEFAULT_BLOCKS 37
#define IDS_CANT_CREATE_DEFAULT_GOTO 38
#define IDS_CANT_REGISTER_DEFAULT_BLOCKS 39
#define IDS_GOTO_ALREADY_EXISTS 40
#define IDS_OOM_GOTO 41
#define IDS_CANT_CREATE_GOTO 42
#define IDS_CANT_DELETE_VERIFICATION_END 44
#define IDS_OOM_BLOCK_INFO 45
#define IDS_OOM_SEGMENTS 46
#define IDS_OOM_GROUP_ICON 47
#define IDS_OOM_POWERBLOCK_ICON 48

// Status-line texts of goto editing and routing.
#define IDS_CANT_MOVE_END_SEGMENTS 2801
#define IDS_CANT_JOIN_SEGMENTS 2802
#define IDS_ROUTING_GOTOS 2803

/*
 * Plain macros, which a resource script can read as well as C++, number the tests' controls,
 * dialog templates, commands and strings.
 */
#pragma once

// Ids of the framework tests' resources.

#define IDC_NAME 101
#define IDC_CHECK 102
#define IDC_RADIO_A 103
#define IDC_RADIO_B 104
#define IDC_LABEL 105
#define IDC_SHADE 106
#define IDC_LINE 107
#define IDC_SECOND 108

#define IDD_NUMBERED 200
#define IDD_PAGE_ONE 301
#define IDD_PAGE_TWO 302

#define CM_TEST_OPEN 4129
#define CM_TEST_SAVE 4130
#define CM_TEST_FIRST_OUTPUT 4096

#define IDS_TEST_HELLO 7001

#pragma once
// Resource numbers of the fixed pictures and icons. Shared by the resource
// scripts and the code, so plain macros.

// Icons; the lowest number is the program file's own icon.
#define ICO_DART 1
#define ICO_SHUTTLE 2
#define ICO_AIRLINER 3
#define ICO_BOOKS 4
#define ICO_TREFOIL 5
#define ICO_QUESTION 6
#define ICO_WATCH 7

// Pictures, kept as their GIF, JPEG or BMP file bytes.
#define IDP_SPLASH 201
#define IDP_CHOOSE_TITLE 202
#define IDP_WIN95 203
#define IDP_WIN98 204
#define IDP_WINNT 205
#define IDP_RESTORE 206
#define IDP_RESTART 207
#define IDP_CONNECTION_HEADING 208
#define IDP_DIALUP 209
#define IDP_CABLE 210
#define IDP_SKY 211
#define IDP_BANNER 212
#define IDP_PHOTO 213
#define IDP_LOGO 214

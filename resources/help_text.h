/*
 * Holds the help screen's text as one narrow string, joined at compile time from literals and the
 * support mail macro.
 */
#pragma once
// The text of the help screen: CR LF after every line; the blanks at line
// ends and the two blanks after full stops belong to it.

#include "resources/product.h"

namespace tarvik {

// The type is char, not wchar_t, unlike the screens' own captions. Answer 2 is three literals with
// no CR LF between them, so it forms one line of the string. The last line joins
// TARVIK_SUPPORT_MAIL with ".\r\n", so a change of address in product.h reaches this text too.
inline constexpr char kHelpText[] =
    "1. Why haven't I noticed a difference in my speed?\r\n"
    "\r\n"
    "Tarvik does NOT work with non-microsoft Dial Up Networking \r\n"
    "connections.  That means, if you are still using Trumpet Winsock or another Dial-Up method, Tarvik will NOT "
    "work. \r\n"
    "\r\n"
    "2. The Dial-Up networking window says I'm still connected at the same \r\n"
    "speed that I was before.  Why is this?\r\n"
    "\r\n"
    "Tarvik does not change the speed in which you connect to the internet.  Tarvik changes the maximum speed in "
    "which you can transfer packets on the internet.  Even though it says you are still connected at that speed "
    "your downloads will be faster due to changes that Tarvik makes.\r\n"
    "\r\n"
    "3.  My downloads seem slower than before!  What can I do?\r\n"
    "\r\n"
    "Even though its almost impossible for Tarvik to make your download \r\n"
    "slower, I have, nevertheless, provided the option to restore your original settings back to normal.  Just "
    "click on \"Restore to the default values\" in order to accomplish this.\r\n"
    "\r\n"
    "4.  I get an error either during the setup process or during intstallation.  What can I do?\r\n"
    "\r\n"
    "If you get an error, try to re-download the program or e-mail me with the specific error.  I'm always here "
    "to help!\r\n"
    "\r\n"
    "\r\n"
    "If you have any other questions, do not hesitate to e-mail me at \r\n"
    TARVIK_SUPPORT_MAIL ".\r\n";

}  // namespace tarvik

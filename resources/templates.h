/*
 * Registry templates stored as narrow strings, each joined at compile time from literals and the
 * key-line macros below. One dial-up template serves all three systems, while each system has its
 * own cable template; the system screens put both into hidden holders. InstallTemplate writes a
 * holder's text to a .reg file for the registry editor, then checks every value line against the
 * registry through templateValues.
 */
#pragma once
// The registry templates, in the registry editor's REGEDIT4 text format:
// CR LF after every line, the last one included.

#include "resources/product.h"

// The line starts with "; ", so the registry editor reads it as a comment. templateValues skips it
// because it begins with neither '[' nor '"'.
#define TARVIK_WEB_ADDRESS_LINE "; " TARVIK_HOMEPAGE "\r\n"
// Key lines name HKEY_LOCAL_MACHINE in full. templateValues strips that root, so for this key
// checkImported looks under System\CurrentControlSet\Services\Class\NetTrans\0002.
#define TARVIK_NETTRANS_KEY "[HKEY_LOCAL_MACHINE\\System\\CurrentControlSet\\Services\\Class\\NetTrans\\0002]\r\n"
#define TARVIK_MSTCP_KEY "[HKEY_LOCAL_MACHINE\\System\\CurrentControlSet\\Services\\VxD\\MSTCP]\r\n"
#define TARVIK_MSTCP_PARAMETERS_KEY "[HKEY_LOCAL_MACHINE\\System\\CurrentControlSet\\Services\\VXD\\MSTCP\\Parameters]\r\n"
#define TARVIK_TCPIP_PARAMETERS_KEY "[HKEY_LOCAL_MACHINE\\SYSTEM\\CurrentControlSet\\Services\\Tcpip\\Parameters]\r\n"

namespace tarvik {

inline constexpr char kRestoreTemplate[] =
    "REGEDIT4\r\n"
    "; Tarvik 3.0\r\n"
    "; Restore Original Settings\r\n"
    TARVIK_WEB_ADDRESS_LINE
    "\r\n"
    TARVIK_NETTRANS_KEY
    "\"MaxMTU\"=\"450\"\r\n"
    TARVIK_MSTCP_KEY
    "\"DefaultRcvWindow\"=\"8132\"\r\n";

// Each value is a quoted string that follows its own key line. templateValues keeps the latest key
// line, so a value pairs with the key just above it, and repeating a key line only sets that same
// key again.
inline constexpr char kDialUpTemplate[] =
    "REGEDIT4\r\n"
    "; Tarvik 3.0\r\n"
    "; Regular Dialup Version Speed Increase\r\n"
    TARVIK_WEB_ADDRESS_LINE
    "\r\n"
    TARVIK_NETTRANS_KEY
    "\"MaxMTU\"=\"576\"\r\n"
    TARVIK_MSTCP_KEY
    "\"DefaultRcvWindow\"=\"2144\"\r\n";

inline constexpr char kWin95CableTemplate[] =
    "REGEDIT4\r\n"
    "; Tarvik 3.0 File\r\n"
    "; Use only in Tarvik 3.0\r\n"
    "; Made for Windows 95 and a cable modem or higher\r\n"
    TARVIK_WEB_ADDRESS_LINE
    "\r\n"
    TARVIK_NETTRANS_KEY
    "\"MaxMTU\"=\"1500\"\r\n"
    TARVIK_MSTCP_KEY
    "\"DefaultRcvWindow\"=\"64240\"\r\n"
    TARVIK_MSTCP_KEY
    "\"DefaultTTL\"=\"128\"\r\n"
    TARVIK_MSTCP_KEY
    "\"PMTUDiscovery\"=\"0\"\r\n"
    TARVIK_MSTCP_KEY
    "\"PMTUBlackHoleDetect\"=\"0\"\r\n";

inline constexpr char kWin98CableTemplate[] =
    "REGEDIT4\r\n"
    "; Tarvik 3.0 File\r\n"
    "; Use only in Tarvik 3.0\r\n"
    "; Made for Windows 98 and a cable modem or higher\r\n"
    TARVIK_WEB_ADDRESS_LINE
    "\r\n"
    TARVIK_NETTRANS_KEY
    "\"MaxMTU\"=\"1500\"\r\n"
    TARVIK_MSTCP_KEY
    "\"DefaultRcvWindow\"=\"372300\"\r\n"
    TARVIK_MSTCP_KEY
    "\"DefaultTTL\"=\"128\"\r\n"
    TARVIK_MSTCP_KEY
    "\"PMTUDiscovery\"=\"0\"\r\n"
    TARVIK_MSTCP_KEY
    "\"PMTUBlackHoleDetect\"=\"0\"\r\n"
    TARVIK_MSTCP_PARAMETERS_KEY
    "\"Tcp1323Opts\"=\"3\"\r\n"
    TARVIK_MSTCP_PARAMETERS_KEY
    "\"SackOpts\"=\"1\"\r\n"
    TARVIK_MSTCP_PARAMETERS_KEY
    "\"MaxDupAcks\"=\"3\"\r\n";

// templateValues trims the trailing blank before it tests for the closing quote, so DefaultTTL
// still parses as "128".
inline constexpr char kWinNTCableTemplate[] =
    "REGEDIT4\r\n"
    "; Tarvik 3.0 File\r\n"
    "; Use only in Tarvik 3.0\r\n"
    "; Made for Windows NT and a cable modem or higher\r\n"
    TARVIK_WEB_ADDRESS_LINE
    "\r\n"
    TARVIK_TCPIP_PARAMETERS_KEY
    "\"TcpWindowSize\"=\"64240\"\r\n"
    TARVIK_TCPIP_PARAMETERS_KEY
    "\"DefaultTTL\"=\"128\" \r\n"  // the blank before the line end belongs to the template
    TARVIK_TCPIP_PARAMETERS_KEY
    "\"EnablePMTUDiscovery\"=\"0\"\r\n"
    TARVIK_TCPIP_PARAMETERS_KEY
    "\"EnablePMTUBHDetect\"=\"0\"\r\n";

}  // namespace tarvik

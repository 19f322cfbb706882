/*
 * Checks the registry-file texts in resources/templates.h against fixed expectations. kTemplates
 * gives each text's line count and the line of its web address, and kValues is a table whose
 * columns follow kTemplates' order, so adding a template means a new kTemplates entry plus one
 * more column in every row and in values. The tests parse each text with templateValues and
 * compare it with its column, check its bytes and line layout, check that no two texts match, and
 * check that each screen's holder in the running app carries its text.
 */
#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "app_fixture.h"
#include "info/open_link.h"
#include "installer/install.h"
#include "resources/templates.h"

namespace tarvik::testing {
namespace {

// The values test compares these paths as exact, case-sensitive strings, so each must be spelled
// as the template spells it, "VxD" and "VXD" included.
constexpr const wchar_t* kNetTrans = L"System\\CurrentControlSet\\Services\\Class\\NetTrans\\0002";
constexpr const wchar_t* kMstcp = L"System\\CurrentControlSet\\Services\\VxD\\MSTCP";
constexpr const wchar_t* kMstcpParameters = L"System\\CurrentControlSet\\Services\\VXD\\MSTCP\\Parameters";
constexpr const wchar_t* kTcpipParameters = L"SYSTEM\\CurrentControlSet\\Services\\Tcpip\\Parameters";

struct Template {
    const char* name;
    const char* text;
    size_t lines;
    // Converted to a zero-based index in LinesAreExactlyFramed.
    size_t webLine;  // counted from 1
};
const Template kTemplates[] = {
    {"restore", kRestoreTemplate, 9, 4},
    {"dial-up", kDialUpTemplate, 9, 4},
    {"Windows 95 cable", kWin95CableTemplate, 16, 5},
    {"Windows 98 cable", kWin98CableTemplate, 22, 5},
    {"Windows NT cable", kWinNTCableTemplate, 14, 5},
};

// What each template sets, by column in kTemplates' order; nullptr: not set by that template.
struct ValueRow {
    const wchar_t* key;
    const wchar_t* name;
    // One slot per kTemplates entry, so the size must equal the template count.
    const wchar_t* values[5];
};
// Row order matters: the wanted list is built in row order and compared as a whole vector with the
// parsed order, so rows must follow the order in which the templates set their values.
const ValueRow kValues[] = {
    {kNetTrans, L"MaxMTU", {L"450", L"576", L"1500", L"1500", nullptr}},
    {kMstcp, L"DefaultRcvWindow", {L"8132", L"2144", L"64240", L"372300", nullptr}},
    {kMstcp, L"DefaultTTL", {nullptr, nullptr, L"128", L"128", nullptr}},
    {kMstcp, L"PMTUDiscovery", {nullptr, nullptr, L"0", L"0", nullptr}},
    {kMstcp, L"PMTUBlackHoleDetect", {nullptr, nullptr, L"0", L"0", nullptr}},
    {kMstcpParameters, L"Tcp1323Opts", {nullptr, nullptr, nullptr, L"3", nullptr}},
    {kMstcpParameters, L"SackOpts", {nullptr, nullptr, nullptr, L"1", nullptr}},
    {kMstcpParameters, L"MaxDupAcks", {nullptr, nullptr, nullptr, L"3", nullptr}},
    {kTcpipParameters, L"TcpWindowSize", {nullptr, nullptr, nullptr, nullptr, L"64240"}},
    {kTcpipParameters, L"DefaultTTL", {nullptr, nullptr, nullptr, nullptr, L"128"}},
    {kTcpipParameters, L"EnablePMTUDiscovery", {nullptr, nullptr, nullptr, nullptr, L"0"}},
    {kTcpipParameters, L"EnablePMTUBHDetect", {nullptr, nullptr, nullptr, nullptr, L"0"}},
};

// The lines without their CR LF; the text must end in CR LF.
std::vector<std::string> linesOf(std::string_view text) {
    std::vector<std::string> lines;
    // Text after the last CR LF is dropped, and empty text gives no lines; "A\r\n\r\nB\r\n" gives
    // "A", "", "B".
    for (size_t start = 0; start < text.size();) {
        const size_t end = text.find("\r\n", start);
        if (end == std::string_view::npos) break;
        lines.emplace_back(text.substr(start, end - start));
        start = end + 2;
    }
    return lines;
}

// Copies each wide code unit into one char, so the result is only meaningful for ASCII text.
std::string narrow(std::wstring_view text) { return std::string(text.begin(), text.end()); }

TEST(TemplatesTest, EachSetsExactlyItsValuesAsKeyAndValueLinePairs) {
    for (size_t column = 0; column < std::size(kTemplates); ++column) {
        const Template& expected = kTemplates[column];
        SCOPED_TRACE(expected.name);

        std::vector<std::wstring> wanted;
        for (const ValueRow& row : kValues) {
            if (row.values[column]) wanted.push_back(std::wstring(row.key) + L" " + row.name + L"=" + row.values[column]);
        }
        std::vector<std::wstring> found;
        for (const TemplateValue& value : templateValues(expected.text)) {
            found.push_back(value.key + L" " + value.name + L"=" + value.value);
        }
        EXPECT_EQ(found, wanted);

        // After the empty line: a key line of its own before every value line.
        const std::vector<std::string> lines = linesOf(expected.text);
        // Finds the index of the first empty line; with none it ends at lines.size().
        size_t line = 0;
        while (line < lines.size() && !lines[line].empty()) ++line;
        // Restore has 9 lines with its empty line at index 4, so 9 - 4 - 1 = 4 lines for its 2
        // values. With no empty line the subtraction wraps to a huge number and the assertion
        // fails.
        ASSERT_EQ(lines.size() - line - 1, 2 * wanted.size());
        for (size_t pair = 0; pair < wanted.size(); ++pair) {
            // Pair k sits at offsets 1 + 2k and 2 + 2k past the empty line.
            const std::string& keyLine = lines[line + 1 + 2 * pair];
            const std::string& valueLine = lines[line + 2 + 2 * pair];
            EXPECT_TRUE(keyLine.starts_with("[HKEY_LOCAL_MACHINE\\") && keyLine.ends_with("]")) << keyLine;
            EXPECT_TRUE(valueLine.starts_with('"') && valueLine.find("\"=\"") != std::string::npos) << valueLine;
        }
    }
}

TEST(TemplatesTest, LinesAreExactlyFramed) {
    const std::string homepageLine = "; " + narrow(kHomepageLink);
    ASSERT_TRUE(homepageLine.starts_with("; http://") && homepageLine.ends_with("/soft.htm")) << homepageLine;

    for (const Template& expected : kTemplates) {
        SCOPED_TRACE(expected.name);
        const std::string_view text = expected.text;

        // Printable ASCII and CR LF pairs, nothing else; the last byte ends the last line.
        for (size_t at = 0; at < text.size(); ++at) {
            const char byte = text[at];
            if (byte == '\r') {
                // The index check stops a CR at the very end from reading past the text.
                EXPECT_TRUE(at + 1 < text.size() && text[at + 1] == '\n') << "bare CR at " << at;
            } else if (byte == '\n') {
                EXPECT_TRUE(at > 0 && text[at - 1] == '\r') << "bare LF at " << at;
            } else {
                // A byte above 0x7E is negative if char is signed, and it still fails here because
                // it is below 0x20.
                EXPECT_TRUE(byte >= 0x20 && byte <= 0x7E) << "byte " << int(byte) << " at " << at;
            }
        }
        ASSERT_TRUE(text.ends_with("\r\n"));

        const std::vector<std::string> lines = linesOf(text);
        // Asserted before front() and back() so that neither is called on an empty vector.
        ASSERT_EQ(lines.size(), expected.lines);
        EXPECT_EQ(lines.front(), "REGEDIT4");
        EXPECT_FALSE(lines.back().empty());

        // Comments, then the web-address line, then the one empty line.
        EXPECT_EQ(std::count(lines.begin(), lines.end(), std::string()), 1);
        // For the NT cable text, webLine 5 becomes index 5; its empty line is at 6 and its pairs
        // start at 7.
        const size_t webLine = expected.webLine - 1;
        EXPECT_EQ(lines[webLine], homepageLine);
        EXPECT_TRUE(lines[webLine + 1].empty());
        for (size_t line = 1; line < webLine; ++line) EXPECT_TRUE(lines[line].starts_with("; ")) << lines[line];

        // The one blank at a line end, and no other.
        const bool ntCable = expected.text == kWinNTCableTemplate;
        for (size_t line = 0; line < lines.size(); ++line) {
            const bool wanted = ntCable && line == 9;
            EXPECT_EQ(lines[line].ends_with(' '), wanted) << "line " << line + 1 << ": " << lines[line];
        }
        if (ntCable) {
            EXPECT_EQ(lines[9], "\"DefaultTTL\"=\"128\" ");
        }
    }
}

TEST(TemplatesTest, NoTwoTemplatesAreAlike) {
    for (size_t first = 0; first < std::size(kTemplates); ++first) {
        for (size_t second = first + 1; second < std::size(kTemplates); ++second) {
            // Wrapped in string_view so that contents are compared, not pointers.
            EXPECT_NE(std::string_view(kTemplates[first].text), std::string_view(kTemplates[second].text))
                << kTemplates[first].name << " and " << kTemplates[second].name;
        }
    }
}

using TemplateHoldersTest = AppTest;

// The three dial-up holders share one text; every other holder has its own.
TEST_F(TemplateHoldersTest, EachHolderKeepsItsTemplate) {
    struct Holder {
        ScreenId screen;
        const wchar_t* name;
        const char* text;
    };
    const Holder holders[] = {
        {ScreenId::Choose, L"txtRestore", kRestoreTemplate},    {ScreenId::Win95, L"txtDial", kDialUpTemplate},
        {ScreenId::Win98, L"txtw98dial", kDialUpTemplate},       {ScreenId::WinNT, L"txtNTdial", kDialUpTemplate},
        {ScreenId::Win95, L"txtW95cab", kWin95CableTemplate},    {ScreenId::Win98, L"txtw98cable", kWin98CableTemplate},
        {ScreenId::WinNT, L"txtNTcable", kWinNTCableTemplate},
    };
    for (const Holder& holder : holders) {
        SCOPED_TRACE(narrow(holder.name));
        // Each holder is read from its own screen, opened through the fixture.
        EXPECT_EQ(open(holder.screen).holderText(holder.name), holder.text);
    }
}

}  // namespace
}  // namespace tarvik::testing

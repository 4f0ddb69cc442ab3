/*
 * Checks that KCommandLineInfo::Parse turns an argument list into a shell command, a file name,
 * the printer, driver and port, and three flags. Each row of a table gives the arguments and every
 * field expected back. One loop parses each row and compares all fields, tagging any failure with
 * the arguments joined into one line.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/system/kcommandlineinfo.h"

namespace {
using Command = KCommandLineInfo::ShellCommand;
}  // namespace

TEST(KCommandLineInfoTest, ReadsSwitchesFilesAndPrintersAsTheFrameworkDoes) {
    // One row: the arguments, then the fields Parse should return for them; empty strings stand
    // for fields left unset.
    struct Case {
        std::vector<std::string> arguments;
        Command command;
        const char* file;
        const char* printer;
        const char* driver;
        const char* port;
        // Expected splash, embedded and automated flags; the rows show splash is on unless an
        // embedding, automation or no-splash switch is given.
        bool splash, embedded, automated;
    };
    // Rows cover switches written with '/' or '-' and in either case, such as /pt and /PT.
    const Case cases[] = {
        {{}, Command::FileNew, "", "", "", "", true, false, false},
        {{"/home/u/a.kpd"}, Command::FileOpen, "/home/u/a.kpd", "", "", "", true, false, false},
        // Only the first file counts.
        {{"a.kmd", "b.kmd"}, Command::FileOpen, "a.kmd", "", "", "", true, false, false},
        {{"/p", "a.kpd"}, Command::FilePrint, "a.kpd", "", "", "", true, false, false},
        {{"a.kpd", "-P"}, Command::FilePrint, "a.kpd", "", "", "", true, false, false},
        {{"/p"}, Command::FilePrint, "", "", "", "", true, false, false},
        {{"/pt", "a.kpd", "Office"}, Command::FilePrintTo, "a.kpd", "Office", "", "", true, false, false},
        {{"/PT", "a.kpd", "Office", "drv", "lpt", "more"}, Command::FilePrintTo, "a.kpd", "Office", "drv",
         "lpt", true, false, false},
        // A printer named before the switch is a second file, and ignored.
        {{"a.kpd", "Office", "/pt"}, Command::FilePrintTo, "a.kpd", "", "", "", true, false, false},
        {{"/Embedding"}, Command::FileNew, "", "", "", "", false, true, false},
        {{"-automation", "a.kmd"}, Command::FileOpen, "a.kmd", "", "", "", false, false, true},
        {{"-nosplash"}, Command::FileNew, "", "", "", "", false, false, false},
        {{"/NOSPLASH", "x.pri"}, Command::FileOpen, "x.pri", "", "", "", false, false, false},
        // Paths start with '/' here: what is no known switch is a file.
        {{"/pattern"}, Command::FileOpen, "/pattern", "", "", "", true, false, false},
        {{"/", "-"}, Command::FileOpen, "/", "", "", "", true, false, false},
        {{"/p/x.kpd"}, Command::FileOpen, "/p/x.kpd", "", "", "", true, false, false},
    };
    for (const Case& c : cases) {
        const KCommandLineInfo info = KCommandLineInfo::Parse(c.arguments);
        std::string line;
        // Joins the arguments with a trailing space each, only to label failure messages.
        for (const std::string& argument : c.arguments) line += argument + ' ';
        EXPECT_EQ(info.shellCommand, c.command) << line;
        EXPECT_EQ(info.fileName, c.file) << line;
        EXPECT_EQ(info.printerName, c.printer) << line;
        EXPECT_EQ(info.driverName, c.driver) << line;
        EXPECT_EQ(info.portName, c.port) << line;
        EXPECT_EQ(info.showSplash, c.splash) << line;
        EXPECT_EQ(info.runEmbedded, c.embedded) << line;
        EXPECT_EQ(info.runAutomated, c.automated) << line;
        // IsPrint must be true for exactly the FilePrint and FilePrintTo commands, and false for
        // every other row.
        EXPECT_EQ(info.IsPrint(), c.command == Command::FilePrint || c.command == Command::FilePrintTo)
            << line;
    }
}

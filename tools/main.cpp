// SPDX-License-Identifier: GPL-3.0-or-later
#include "Cli.h"
#include "DataFiles.h"
#include "Language.h"

#include <cerrno>
#include <clocale>
#include <cstring>
#include <iostream>

int main(int argc, char** argv)
{
    // The notice of a date request shows the date in the user's own format.
    std::setlocale(LC_ALL, "");
    tindra::SetLanguage(tindra::LanguageFromEnvironment());
    tindra::SetHourClock(tindra::UsersClock());
    std::vector<std::string> args(argv + 1, argv + argc);
    const int code = tindra::RunCli(args, std::cout, std::cerr);
    // Output that never arrived (a full disk, a closed pipe) is a failure too.
    std::cout.flush();
    if (!std::cout) {
        std::cerr << "tindra-alarms: "
                  << tindra::FormatText(
                         TINDRA_TRANSLATE("tindra-alarms", "cannot write the output: %1"),
                         {std::strerror(errno)})
                  << "\n";
        return code == 0 ? 1 : code;
    }
    return code;
}

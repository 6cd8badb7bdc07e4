#include "Cli.h"

#include <clocale>
#include <iostream>

int main(int argc, char** argv)
{
    // The notice of a date request shows the date in the user's own format.
    std::setlocale(LC_ALL, "");
    std::vector<std::string> args(argv + 1, argv + argc);
    return tindra::RunCli(args, std::cout, std::cerr);
}

// The report-file print module: the viewer instructions, the list of the report files in
// "graphs" (at most 35), the choice of one, the viewer, and the prompt for another file.
#include <array>

#include "flows/errors/report_handler.hpp"
#include "flows/module_steps.hpp"
#include "flows/modules.hpp"
#include "flows/reportprint/another_file.hpp"
#include "platform/commands.hpp"

namespace lum {

namespace {

constexpr int16_t kMaxListed = 35;

struct ReportPrintVars {
    std::string IN_s;                          // key at the instructions and after the empty-list message
    std::array<std::string, 101> FILEARRAY_s;  // names read from the list file, 1..FILECOUNT
    std::string SPEC_s;                        // the pattern given to the listing command
    int16_t FILECOUNT = 0;                     // names listed
    int16_t CHOICE = 0;                        // the number typed at the choice prompt
    std::string PATH_s;                        // the viewer command line
};

// Prints each text in its own foreground colour (the background stays).
struct ColouredText {
    int colour;
    std::string_view text;
};
void printInColours(Runtime& rt, std::initializer_list<ColouredText> pieces) {
    for (const ColouredText& piece : pieces) {
        rt.color(piece.colour);
        rt.print(piece.text);
    }
}

// A listed name is shown as its first 10 characters, a blank, and this part: the characters from
// the 15th up to the fifth-last (for a report file the date, then the name or names without the
// "_", the "SC " or "CP " and the ".TXT"). A name shorter than 19 characters has none.
std::string listedNamePart(const std::string& name) {
    const int count = static_cast<int>(name.size()) - 18;
    return count > 0 ? mid(name, 15, count) : std::string();
}

}  // namespace

void reportPrintModule(Program& p) {
    Runtime& rt = p.rt;
    ReportPrintVars v;
    S(2001, p.reset(); v = {});
    windowIconAndTitle(p, kModuleIcon, "Lumivar Report Files Print", 2002);
    bindHelpKey(p, 4, 2005);
    S(2008, rt.color(10, 1));
    S(2009, armReportHandler(p, "error_reports\\moduleprint.err", 2990));

    // The viewer instructions.
    S(2010, rt.cls());
    S(2011, rt.locate(2, 10));
    S(2012, rt.color(12));
    S(2013, rt.printLn(Tab{20}, "********* NOTEPAD INSTRUCTIONS *********"));
    S(2014, rt.printLn());
    S(2015, rt.color(10));
    S(2016, rt.printLn("     While in \"Notepad.exe\" Use the following commands to Remove the"));
    S(2017, rt.printLn("     Header (which contains the filename) from printing."));
    S(2018, rt.printLn("     REMEMBER to CHANGE IT BACK WHEN YOU ARE FINISHED PRINTING"));
    S(2019, rt.printLn("     THESE FILES (if you want other .txt files to use headers. (Personally,"));
    S(2020, rt.printLn("     I don't like the headers and footers to print on any of my files.)"));
    S(2021, rt.printLn());
    S(2022, printInColours(
                rt, {{10, "     ["}, {15, "ALT"}, {10, "] + "}, {15, "f"}, {10, " (case doesn't matter)"}});
      rt.printLn());
    S(2031, printInColours(rt, {{15, "       U"}, {10, " (case doesn't matter)"}}); rt.printLn());
    S(2035, rt.printLn());
    S(2036, printInColours(rt, {{10, "     Remove the Header's \""},
                                {15, "&f"},
                                {10, "\"(It is best to leave the Footer's \""},
                                {15, "Page &p"},
                                {10, "\""}});
      rt.printLn());
    S(2045, rt.printLn("     so the pages can be taped together in sequence for display.)"));
    S(2046, rt.printLn());
    S(2047, rt.color(11));
    S(2048, rt.printLn(Tab{10}, "This program will load the chosen file into NotePad.exe where"));
    S(2049, rt.printLn(Tab{10}, "you can send the file \"to the printer \"for a more"));
    S(2050, rt.printLn(Tab{10}, "pleasing print."));
    S(2051, rt.printLn());
    S(2052, rt.color(31));
    S(2053, rt.print(Tab{6}, "NOTE: "));
    S(2054, rt.color(13));
    S(2055, rt.printLn("Once the NOTEPAD.EXE has been opened, YOU MUST close it to"));
    S(2056, rt.printLn(Tab{12}, "Resume the program."));
    S(2057, rt.printLn());
    S(2058, rt.color(15));
    S(2059, rt.print(Tab{6}, "Press Any Key to continue. "));
    S(2060, v.IN_s = rt.waitKey());
    IF(2061, v.IN_s == "\x1b") S(2062, rt.immediateExit());

    // The list of report files.
    S(2070, rt.screenSize(80, 43));
    S(2071, rt.viewPrint(1, 43));
    S(2072, rt.color(7, 1));
    S(2073, rt.cls());
    S(2074, v.FILEARRAY_s = {});
    S(2075, v.SPEC_s = "graphs\\*.txt");
    // A list that could not be written (its failure is logged) is said so, not taken for no files.
    const bool listed = S(2076, rt.shellHide("CMD /C dir " + v.SPEC_s + " /B /X > graphs\\filedata.dat"));
    S(2077, rt.locate(20, 60));
    S(2078, rt.color(30));
    S(2079, rt.print("35 files MAXIMUM"));
    S(2080, rt.locate(21, 60));
    S(2081, rt.print("are displayed"));
    S(2082, rt.color(7));
    S(2083, rt.locate(1, 1));
    S(2084, rt.color(15));
    S(2085, rt.print(" Nbr   FileName                "));
    S(2086, rt.color(9));
    S(2087, rt.print("(Compatible Chart)       "));
    S(2088, rt.color(10));
    S(2089, rt.printLn("(Single Chart)"));
    S(2090, rt.printLn(" ---   " + repeat(72, '-')));
    if (listed) S(2091, rt.open("graphs\\filedata.dat", OpenMode::Input, 1));

    IF(2092, !listed || rt.eof(1)) {
        // Nothing to list, or no list.
        S(2100, rt.cls());
        S(2101, rt.sound(73, 2));
        S(2102, rt.sound(65, 2));
        S(2103, rt.locate(20, 20));
        S(2104, rt.color(12));
        S(2105, rt.print(listed ? "SORRY, there are NO files to print!"
                                : "SORRY, the list of report files could not be made!"));
        S(2106, rt.locate(22, 25));
        S(2107, rt.color(7));
        S(2108, rt.print("Press ANY Key to continue."));
    anyKey:
        S(2109, rt.waitKeyPress());
        S(2110, v.IN_s = rt.inkey());
        IF(2111, v.IN_s == "") goto anyKey;
        S(2112, rt.closeAll());
        if (listed) S(2113, rt.kill("graphs\\filedata.dat"));
        S(2114, rt.gotoModule(Module::Launcher));
    }

    WHILE(2120, !rt.eof(1)) {
        S(2121, v.FILECOUNT = static_cast<int16_t>(v.FILECOUNT + 1));
        S(2122, v.FILEARRAY_s[v.FILECOUNT] = rt.lineInput(1));
        S(2123, rt.color(3));
        S(2124, rt.printUsing(" ##.  ", {double(v.FILECOUNT)}));
        IF(2125, instr(v.FILEARRAY_s[v.FILECOUNT], " and ") > 0) {
            S(2126, rt.color(9));
        }
        else {
            S(2127, rt.color(10));
        }
        S(2128,
          rt.printLn(left(v.FILEARRAY_s[v.FILECOUNT], 10), " ", listedNamePart(v.FILEARRAY_s[v.FILECOUNT])));
        IF(2129, v.FILECOUNT == kMaxListed) {
            S(2130, rt.color(7));
            break;
        }
    }
    S(2131, rt.close(1));

    // The choice of a file.
choice:
    S(2140, rt.locate(39, 39));
    S(2141, rt.color(13));
    S(2142, rt.print("<Enter 0 to quit>"));
    S(2143, rt.color(7));
    S(2144, rt.locate(39, 30));
    S(2145, rt.print("  "));
    S(2146, rt.locate(39, 2));
    S(2147, rt.beep());
    S(2148, rt.color(15));
    S(2149, rt.print("Choose which file to print? "));
    S(2150, v.CHOICE = rt.inputInt16());
    S(2151, rt.locate(42, 1));
    IF(2152, v.CHOICE == 0) {
        S(2153, rt.screenSize(80, 25));
        S(2154, rt.viewPrint(1, 25));
        S(2155, rt.gotoModule(Module::ChartPrint));
    }
    IF(2156, v.CHOICE < 1 || v.CHOICE > v.FILECOUNT) goto choice;
    S(2160, rt.locate(41, 2));
    S(2161, rt.printUsing("<##> ", {double(v.CHOICE)}));
    S(2162, rt.locate(41, 8));
    S(2163, rt.color(9));
    S(2164, rt.print("You chose: "));
    S(2165, rt.color(14));
    S(2166, rt.print(v.FILEARRAY_s[v.CHOICE]));
    S(2167, rt.color(7));
    S(2168, rt.locate(39, 1));
    S(2169, rt.print(std::string(79, ' ')));
    S(2170, rt.locate(43, 16));
    S(2171, v.PATH_s = notepadCommand("graphs\\" + v.FILEARRAY_s[v.CHOICE]));
    S(2172, rt.shell(v.PATH_s));
    S(2173, LMANOTHER(p));
    goto choice;
}

}  // namespace lum

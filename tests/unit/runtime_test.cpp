/*
 * Exercises the runtime through ProgramRig: numbered statements run through S, IF and WHILE, error
 * handlers armed with armHandler or the report helpers, key traps, keyboard buffering and line
 * entry, number printing, and the tone queue and clock. Each test builds its own rig. Some rigs
 * take a script of lines such as "box yes" or "type a" that answer boxes and supply keys. The
 * tests then check the rig's screen rows, its out log of "@box" and "@tone" lines, or files
 * written inside a TempFolder.
 */
#include "platform/runtime.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "flows/errors/report_handler.hpp"
#include "support/rig.hpp"

using namespace lum;
namespace fs = std::filesystem;

using test::ProgramRig;
using test::readFile;
using test::TempFolder;

TEST(Statements, ErrorSkipsTheRestOfItsStatementAndTheHandlerGoesOn) {
    ProgramRig r;
    auto& rt = r.rt;
    std::vector<std::pair<int, int>> handled;
    // The handler records the error code and the failing statement's number; locate(1, 1) is
    // valid, while locate(0, 0) raises code 5 in statement 11.
    rt.armHandler([&] { handled.push_back({rt.errorCode(), rt.errorStatement()}); });
    S(10, rt.locate(1, 1));
    // The first print runs, then the failing locate abandons the rest of statement 11, so neither
    // "never" nor a line end is printed and statement 12 carries on after the handler returns.
    S(11, rt.print("before ", "x"); rt.locate(0, 0); rt.print("never"));
    S(12, rt.print("after"));
    EXPECT_EQ(handled, (std::vector<std::pair<int, int>>{{5, 11}}));
    EXPECT_EQ(r.row(1), "before xafter");  // no line end from the failed statement
}

TEST(Statements, ErrorInAConditionMakesItTrue) {
    ProgramRig r;
    auto& rt = r.rt;
    int handled = 0;
    rt.armHandler([&] { ++handled; });
    bool taken = false;
    // The comma expression fails inside the condition, so the handler runs and the condition
    // counts as true even though its last operand is false.
    IF(20, (rt.locate(99, 1), false)) taken = true;
    EXPECT_TRUE(taken);
    EXPECT_EQ(handled, 1);
    int rounds = 0;
    // Trace: round 0 is true, round 1 fails and counts as true, round 2 is true and round 3 stops
    // the loop, so rounds reaches 3 with one more handled error.
    WHILE(21, rounds < 3 && (rounds == 1 ? (rt.locate(0, 0), false) : rounds < 3))++ rounds;
    EXPECT_EQ(rounds, 3);
    EXPECT_EQ(handled, 2);
}

TEST(Statements, UnhandledErrorShowsTheBox) {
    // With no handler armed, each error shows a box that the script answers in order; the "no"
    // answer makes the second box end the program with ExitRequest.
    ProgramRig r("box yes\nbox no\n");
    auto& rt = r.rt;
    S(30, rt.locate(0, 1));
    // A box line holds the error code, the statement number and the message.
    EXPECT_EQ(r.out.str(), "@box 5 30 Illegal function call\n");
    EXPECT_THROW(S(31, rt.kill("no such file")), ExitRequest);
    EXPECT_EQ(r.out.str(), "@box 5 30 Illegal function call\n@box 53 31 File not found\n");
}

TEST(Statements, ErrorInsideTheHandlerShowsTheBoxAndTheHandlerGoesOn) {
    ProgramRig r("box yes\n");
    auto& rt = r.rt;
    std::vector<int> steps;
    rt.armHandler([&] {
        // The locate failing inside the handler shows a box for statement 40 instead of
        // re-entering the handler, and skips pushing 99; the handler goes on with statement 41
        // before statement 43 runs.
        S(40, steps.push_back(1); rt.locate(0, 0); steps.push_back(99));
        S(41, steps.push_back(2));
    });
    S(42, rt.locate(0, 1));
    S(43, steps.push_back(3));
    EXPECT_EQ(steps, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(r.out.str(), "@box 5 40 Illegal function call\n");
}

TEST(Printing, NumbersPrintByTheirType) {
    TempFolder tmp;
    ProgramRig r;
    auto& rt = r.rt;
    const double P = 6.28318530717961;
    const int32_t big = 123456789;  // above 2^24: a float would round it
    const int16_t small = -32768;
    // The double keeps all its digits, the int32 prints in full and the float third prints seven
    // digits without a leading zero; positive numbers get a leading blank and each number gets a
    // trailing blank.
    S(1, rt.print(P, big, small, 1.0f / 3));
    S(2, rt.open("n.txt", OpenMode::Output, 1));
    // printFileLn ends its line with CR LF, while printFile leaves the line open, so the trailing
    // blank after 2147483647 stays in the file.
    S(3, rt.printFileLn(1, P, big); rt.printFile(1, small, 1.0f / 3, 2147483647); rt.close(1));
    EXPECT_EQ(r.row(1), " 6.28318530717961  123456789 -32768  .3333333");
    EXPECT_EQ(readFile("n.txt"), " 6.28318530717961  123456789 \r\n-32768  .3333333  2147483647 ");
}

TEST(ErrorReports, HandlersAppendOneLinePerErrorInOrder) {
    TempFolder tmp;
    fs::create_directory("error_reports");
    test::writeFile("error_reports/Lumivar.err", "earlier\r\n");
    ProgramRig r;
    Program& p = r.p;
    auto& rt = r.rt;
    // The path is written with a backslash yet reaches error_reports/Lumivar.err; the 900 shows up
    // as 901 and 902 in the next test's boxes for the handler's own statements.
    armReportHandler(p, "error_reports\\Lumivar.err", 900);
    S(98, rt.bload("overlays\\lumlogo.bsv"));
    S(99, rt.locate(0, 0));
    // Earlier content is kept; bload of a missing overlay gives 53 and locate(0, 0) gives 5, each
    // on its own CR LF line with the failing statement's number.
    EXPECT_EQ(readFile("error_reports/Lumivar.err"),
              "earlier\r\n"
              " Program Error  53 in line: 0 Error Line 98 on 12-13-2026 at 15:17:11\r\n"
              " Program Error  5 in line: 0 Error Line 99 on 12-13-2026 at 15:17:11\r\n");
    EXPECT_EQ(rt.files().freeFile(), 1);  // the handler closed its file
}

TEST(ErrorReports, MissingFolderShowsTwoBoxesAndWritesNothing) {
    TempFolder tmp;
    ProgramRig r("box yes\nbox yes\n");
    Program& p = r.p;
    auto& rt = r.rt;
    int f = 0;
    // The file opened here belongs to the flow the handler interrupts, and it must survive the
    // handler's own failures.
    S(1, f = rt.freefile(); rt.open("kept.txt", OpenMode::Output, f));
    armReportHandler(p, "error_reports\\Lumivar.err", 900);
    S(2, rt.kill("missing"));
    S(3, rt.printFileLn(f, "after"));
    S(4, rt.close(f));
    // Without the folder, the handler's statement 901 fails with 76 and statement 902 with 52;
    // both boxes are answered yes and no report is written.
    EXPECT_EQ(r.out.str(), "@box 76 901 Path not found\n@box 52 902 Bad file name or number\n");
    EXPECT_FALSE(fs::exists("error_reports"));
    EXPECT_EQ(readFile("kept.txt"), "after\r\n");  // the interrupted flow's file stayed open
}

TEST(KeyTraps, PressesAreServedAtBoundariesOncePerPressNeverInsideHandlers) {
    ProgramRig r;
    auto& rt = r.rt;
    std::vector<std::string> runs;
    // The trap handler is told which trap fired; the two labels make the serving order checkable.
    rt.setTrapHandler([&](Trap t) {
        runs.push_back(t == Trap::F1 ? "help" : "theory");
        S(50, rt.print(""));  // a statement inside the trap handler does not re-enter it
    });
    rt.enableTrap(Trap::F1);
    rt.enableTrap(Trap::F10);
    // These presses become pending trap requests rather than buffered keys, and they wait for a
    // statement boundary.
    rt.input().press(Key{0, scan::F1});
    rt.input().press(Key{0, scan::F10});
    rt.input().press(Key{0, scan::F1});
    EXPECT_EQ(rt.input().buffered(), 0u);  // trapped presses never reach the key buffer
    rt.armHandler([&] {
        rt.input().press(Key{0, scan::F1});
        S(51, rt.print(""));  // not served while the error handler runs
        runs.push_back("handler");
    });
    // Statement 52 serves the three pending presses in order, then its error runs the handler; the
    // F1 pressed inside the handler is served only at statement 53.
    S(52, rt.locate(0, 0));
    EXPECT_EQ(runs, (std::vector<std::string>{"help", "theory", "help", "handler"}));
    S(53, rt.print(""));
    EXPECT_EQ(runs.back(), "help");
    // Binding drops pending presses; a disarmed trap's key goes into the buffer.
    rt.input().press(Key{0, scan::F10});
    // Binding F10 drops its pending press, so statement 54 serves nothing; after disarmTraps the
    // F1 press lands in the buffer and inkey returns it as a two-character extended key.
    rt.bindTrap(Trap::F10);
    rt.input().disarmTraps();
    rt.input().press(Key{0, scan::F1});
    S(54, rt.print(""));
    EXPECT_EQ(runs.size(), 5u);
    EXPECT_EQ(rt.inkey(), std::string("\0;", 2));
}

TEST(KeyTraps, WaitsServeTrapsAndGoOn) {
    ProgramRig r("key F1\ntype a\nkey F10\nkey SHIFT\n");
    auto& rt = r.rt;
    int served = 0;
    rt.setTrapHandler([&](Trap) { ++served; });
    rt.enableTrap(Trap::F1);
    rt.enableTrap(Trap::F10);
    // waitKey serves the scripted F1 trap while waiting, then returns the typed key.
    EXPECT_EQ(rt.waitKey(), "a");
    EXPECT_EQ(served, 1);
    rt.waitKeyPress();  // a trapped press counts as a press
    EXPECT_EQ(served, 2);
    rt.waitKeyPress();  // Shift alone too
    EXPECT_EQ(served, 2);
}

TEST(Keyboard, BufferKeysAndWaits) {
    ProgramRig r("burst abc\nkey UP\n");
    auto& rt = r.rt;
    EXPECT_EQ(rt.inkey(), "");
    EXPECT_EQ(rt.waitKey(), "a");
    EXPECT_EQ(rt.inkey(), "b");
    rt.waitKeyPress();  // waiting keys stay in the buffer; the UP press ends the wait
    EXPECT_EQ(rt.inkey(), "c");
    EXPECT_EQ(rt.waitKey(), std::string(1, '\0'));  // an extended key is taken whole
    EXPECT_EQ(rt.inkey(), "");
    // Twenty presses leave 15 keys in the buffer; the rest are not kept.
    for (int i = 0; i < 20; ++i) rt.input().press(Key{'x', 0});
    EXPECT_EQ(rt.input().buffered(), 15u);
}

TEST(Keyboard, LineEntries) {
    ProgramRig r(
        "type hellp\nkey BACKSPACE\ntype o\nkey ENTER\n"
        "type -\ntype -\ntype 3\ntype 2\ntype 7\ntype 6\ntype 8\ntype 7\nkey ENTER\n"
        "key ENTER\n"
        "type 4\ntype x\ntype 0\ntype 0\ntype 0\ntype 0\ntype 0\nkey ENTER\n");
    auto& rt = r.rt;
    rt.locate(3, 5);
    // The scripted backspace removes the "p"; the entry echoes on row 3 from column 5, and Enter
    // moves the cursor to column 1 of the next row.
    EXPECT_EQ(rt.lineInput(), "hello");
    EXPECT_EQ(r.row(3), "    hello");
    EXPECT_EQ(rt.csrlin(), 4);
    EXPECT_EQ(rt.pos(), 1);
    EXPECT_EQ(rt.inputInt16(), -32768);  // the second "-", the 7 after 3276 and the final 7 are refused
    EXPECT_EQ(r.row(4), "-32768");
    EXPECT_EQ(rt.inputInt16(), 0);     // Enter alone
    EXPECT_EQ(rt.inputInt16(), 4000);  // 40000 would not fit
}

TEST(Sound, HoldRulesAndRanges) {
    ToneQueue q;
    // Lengths are in ticks of 1/18.2 second, and queue returns how long the caller is held.
    EXPECT_DOUBLE_EQ(q.queue(0, 1175, 1), 0);  // a short tone returns at once
    ToneQueue q2;
    const double five = 5 / 18.2;
    // Five ticks are 0.2747 s, so the hold is 0.95 * 0.2747 - 0.25, about 0.011 s.
    EXPECT_NEAR(q2.queue(0, 262, 5), 0.95 * five - 0.25, 1e-9);
    ToneQueue q3;
    q3.queue(0, 262, 18.2);  // one second queued
    // With one second already queued the total is 1.2747 s, and the expected hold subtracts 0.5:
    // 0.95 * 1.2747 - 0.5, about 0.711 s.
    EXPECT_NEAR(q3.queue(0, 131, 5), 0.95 * (1 + five) - 0.5, 1e-9);
    // These frequencies and lengths sit just outside the accepted ones; 37 Hz and 65535 ticks are
    // the accepted edges, and 0 Hz is a rest.
    for (auto [f, t] : std::vector<std::pair<double, double>>{{36, 1}, {32768, 1}, {100, -1}, {100, 65536}}) {
        ToneQueue bad;
        EXPECT_THROW(bad.queue(0, f, t), RuntimeError) << f << " " << t;
    }
    ToneQueue ok;
    EXPECT_NO_THROW(ok.queue(0, 0, 1));  // a rest
    EXPECT_NO_THROW(ok.queue(0, 37, 65535));
}

TEST(Sound, TonesAndBeepAdvanceTheClock) {
    ProgramRig r;
    auto& rt = r.rt;
    // A one-tick tone leaves the backend clock at 0; beep advances it by a quarter second and
    // delay(2) by two seconds, as the time reading shows.
    rt.sound(1175, 1);
    EXPECT_EQ(rt.backend().now(), 0);
    rt.beep();
    EXPECT_DOUBLE_EQ(rt.backend().now(), 0.25);
    rt.delay(2);
    EXPECT_EQ(rt.time(), "15:17:13");
    EXPECT_EQ(r.out.str(), "@tone 1175 1\n@beep\n");
    EXPECT_THROW(rt.delay(-1), RuntimeError);
}

TEST(ErrorReports, ChartPrintStartUpHandlerOnlySetsELINE) {
    TempFolder tmp;
    fs::create_directory("error_reports");
    ProgramRig r;
    Program& p = r.p;
    auto& rt = r.rt;
    float ELINE = 0;
    // For this error the start-up handler only stores 25 in ELINE and resumes at the next
    // statement, with no report file and no box.
    armStartUpHandler(p, ELINE);
    bool next = false;
    S(8100, rt.locate(0, 0));
    S(8101, next = true);
    EXPECT_EQ(ELINE, 25);
    EXPECT_TRUE(next);
    EXPECT_TRUE(fs::is_empty("error_reports"));
    EXPECT_EQ(r.out.str(), "");
}

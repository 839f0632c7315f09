// The headless backend: the whole program without a window, driven by a script on one thread.
// The program runs until it waits for input; then script lines are carried out until the
// keyboard changes. Output goes to one stream, one line per event or query.
#pragma once

#include <deque>
#include <iosfwd>
#include <optional>
#include <stdexcept>
#include <string>

#include "platform/backend.hpp"

namespace lum {

// A script line that cannot be carried out; the driver reports it and exits with code 2.
struct ScriptError : std::runtime_error {
    using std::runtime_error::runtime_error;
};
// The script has ended: the driver stops the program.
struct ScriptEnded {};

class HeadlessBackend : public Backend {
public:
    HeadlessBackend(std::istream& script, std::ostream& out, LocalTime start);

    TextScreen& screen() override { return screen_; }
    Input& input() override { return input_; }
    double now() override { return clock_; }
    LocalTime localTime() override;
    void waitForInput(uint64_t seen, double deadline) override;
    void playTone(double frequency, double ticks) override;
    void playBeep() override;
    void commandStarted(const std::string& commandLine) override;
    void openHelpPage(const std::string&) override {}
    void showTextFile(const std::string&) override {}
    void setTitle(const std::string& title) override { title_ = title; }
    void setIcon(const std::string& programPath, const IconImage&) override { iconPath_ = programPath; }
    void hideMousePointer() override { mouseHidden_ = true; }
    void allowFullScreen() override { fullScreenAllowed_ = true; }
    void takeOverCloseRequest() override { closeTakenOver_ = true; }
    bool errorBox(const std::string& title, const std::string& text, int code, int statement) override;
    void programEnded(int code) override;

    // After the program has ended: carries out the rest of the script (queries still answer,
    // keys go nowhere), then prints the end line.
    void finishScript();

private:
    struct Press {
        Key key;
        bool withoutKey = false;  // Shift alone
    };

    // Carries out one script line; false at the end of the script.
    bool step();
    void giveNextPress();
    void printScreen();
    void printCells(int row, int col, int count);
    [[noreturn]] void fail(const std::string& why);

    TextScreen screen_;
    Input input_;
    std::istream& script_;
    std::ostream& out_;
    LocalTime start_;
    double clock_ = 0;
    int line_ = 0;
    std::deque<Press> typing_;  // keys of a type or key line still to be given, one per idle
    bool boxShowing_ = false;
    std::optional<bool> boxAnswer_;
    bool ended_ = false;
    bool closeTakenOver_ = false;
    bool fullScreenAllowed_ = false;
    bool fullScreen_ = false;
    bool mouseHidden_ = false;
    std::string title_;
    std::string iconPath_;
};

}  // namespace lum

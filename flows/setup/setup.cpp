// The setup module: asks for the data folder (the path file's folder or the working folder is the
// default), makes the folder, creates the data file there or checks the version of the one that is
// there and offers to update an older one, writes the path file and goes back to the launcher.
#include "flows/errors/report_handler.hpp"
#include "flows/module_steps.hpp"
#include "flows/modules.hpp"
#include "model/data_update.hpp"
#include "model/datafile.hpp"
#include "model/texts.hpp"

namespace lum {

namespace {

constexpr int kDataFile = 1;  // the data file's number (the update takes the lowest free one)
constexpr int kPathFile = 2;  // the path file's number: the data file may still be open

// The default marker above the path question: "(", a down arrow, "  default ", a down arrow, ")".
const std::string kDefaultMarker = std::string("(\x19") + "  default " + "\x19)";

struct SetupVars {
    std::string V_s;                             // the version text
    std::string CURDIR_s;                        // the working folder, without a trailing backslash
    std::string EXISTING_s;                      // the path file's folder, one trailing backslash removed
    std::string AX_s;                            // the default data folder
    std::string PATH1_s;                         // the data folder
    float ROW = 0, COL = 0;                      // where the creation's progress line stands
    Field G_s;                                   // the data file's first 5 bytes (version check)
    Field A_s;                                   // a 600-byte block (creation)
    std::string YN_s;                            // the key of the update question
    int16_t F = 0;                               // the data file's number during the update
    float L1 = 0;                                // the record count during the update, not rounded
    Field N1_s, D1_s, D2_s, GE_s, DL_s, FILL_s;  // a record's six fields during the update
    float I = 0;                                 // block number, then record number
    std::string CH_s;                            // the closing key
};

// The path file in the working folder.
std::string pathFile(const SetupVars& v) {
    return v.CURDIR_s + "\\" + std::string(kPathFileName);
}

void versionCheck(Program& p, SetupVars& v);
void updateQuestion(Program& p, SetupVars& v);

}  // namespace

void setupModule(Program& p) {
    Runtime& rt = p.rt;
    SetupVars v;
    windowIconAndTitle(p, kModuleIcon, "Lumivar Setup", 5001);
    S(5004, p.reset(); v = {});
    S(5005, v.V_s = std::string(kVersion));
    S(5006, v.CURDIR_s = rt.curdir());
    bindHelpKey(p, 3, 5007);
    S(5010, armReportHandler(p, v.CURDIR_s + "\\error_reports\\setuplum.err", 5990));

    // The default folder: line 2 of the path file, else the working folder.
    IF(5011, rt.fileExists(pathFile(v))) {
        S(5012, rt.open(pathFile(v), OpenMode::Input, kPathFile));
        S(5013, v.EXISTING_s = rt.lineInput(kPathFile));
        S(5014, v.EXISTING_s = rt.lineInput(kPathFile));
        S(5015, v.EXISTING_s = defaultFolderFromLine2(v.EXISTING_s));
        S(5016, rt.close(kPathFile));
    }

    // The path question.
    S(5020, rt.cls());
    S(5021, rt.locate(1, 30, true));
    S(5022, rt.printLn("Lumivar Setup, V. ", v.V_s));
    S(5023, rt.printLn());
    S(5024, rt.color(22));
    S(5025, rt.printLn(Tab{38}, kDefaultMarker));
    S(5026, rt.color(7, 0));
    S(5027, rt.print("Pathname for LUM.DAT datafile ("));
    IF(5028, v.EXISTING_s.size() >= 1) {
        S(5029, v.AX_s = v.EXISTING_s);
    }
    else {
        S(5030, v.AX_s = v.CURDIR_s);
    }
    S(5031, v.AX_s = rtrim(v.AX_s));
    S(5032, rt.printLn(Tab{32}, v.AX_s, ") : "));
    S(5033, rt.printLn());
    S(5034, rt.print("Input Path: "));
    S(5035, v.PATH1_s = rt.lineInput());
    IF(5036, v.PATH1_s.empty()) {
        S(5037, v.PATH1_s = v.AX_s);
        S(5038, rt.color(15));
        S(5039, rt.printLn(v.PATH1_s));
        S(5040, rt.color(7));
    }

    // The folder. One that cannot be made leaves the path file and the data it names in force.
    IF(5041, rt.dirExists(v.PATH1_s)) {
        S(5042, rt.printLn());
    }
    else {
        S(5043, rt.mkdir(v.PATH1_s));
    }
    IF(5044, !rt.dirExists(v.PATH1_s)) {
        S(5045, rt.printLn());
        S(5046, rt.print("That folder cannot be created.  Press ANY KEY to continue..."));
        goto closingKey;
    }
    S(5047, v.ROW = static_cast<float>(rt.csrlin() + 1));
    S(5048, v.COL = static_cast<float>(rt.pos()));

    // The data file: checked when it has bytes, created in full when it is missing or empty.
    S(5049, rt.open(dataFilePathInFolder(v.PATH1_s), OpenMode::Random, kDataFile, 5));
    IF(5050, !rt.isOpen(kDataFile)) goto cannotOpen;
    S(5051, v.G_s = rt.field(kDataFile, {5})[0]);
    IF(5052, rt.lof(kDataFile) != 0) {
        versionCheck(p, v);
        goto pathFile;
    }
    S(5053, rt.close(kDataFile));
    S(5054, rt.open(dataFilePathInFolder(v.PATH1_s), OpenMode::Random, kDataFile, kBlockLength));
    IF(5055, !rt.isOpen(kDataFile)) goto cannotOpen;
    S(5056, v.A_s = rt.field(kDataFile, {kBlockLength})[0]);
    S(5057, v.A_s.lset(createdHeaderBlock()));
    // The creation stops at the first block that cannot be written (a full disk): a cut file
    // would pass for a data file later.
    if (!S(5058, rt.put(kDataFile, 1))) goto notWritten;
    for (v.I = 2; v.I <= kBlockCount; ++v.I) {
        S(5059, rt.locate(static_cast<int>(v.ROW), static_cast<int>(v.COL)));
        S(5060, rt.print("Creating file records... Please stand by!  "));
        S(5061, rt.locate(static_cast<int>(v.ROW), static_cast<int>(v.COL) + 43));
        S(5062, rt.printUsing("###,###", {static_cast<double>(kFileSize - v.I * kBlockLength)}));
        S(5063, v.A_s.lset(freeBlock()));
        if (!S(5064, rt.put(kDataFile, static_cast<long>(v.I)))) goto notWritten;
    }
    S(5065, rt.close(kDataFile));

pathFile:
    S(5070, rt.printLn());
    S(5071, rt.printLn());
    S(5072, rt.open(pathFile(v), OpenMode::Output, kPathFile));
    S(5073, rt.printFile(kPathFile, pathFileText(v.PATH1_s)));
    S(5074, rt.close(kPathFile));
    S(5075, rt.printLn());
    S(5076, rt.print("Press ANY KEY to continue..."));
closingKey:
    S(5077, v.CH_s = rt.waitKey());
    S(5078, rt.gotoModule(Module::Launcher));

cannotOpen:
    S(5080, rt.printLn());
    S(5081, rt.print("LUM.DAT cannot be opened there.  Press ANY KEY to continue..."));
    goto closingKey;

    // The file was created empty or missing, so removing what was written loses nothing.
notWritten:
    S(5082, rt.close(kDataFile));
    S(5083, rt.kill(dataFilePathInFolder(v.PATH1_s)));
    S(5084, rt.printLn());
    S(5085, rt.print("LUM.DAT cannot be written there.  Press ANY KEY to continue..."));
    goto closingKey;
}

namespace {

// The version check: an older data file is closed and the update question follows; a current
// one stays open and untouched.
void versionCheck(Program& p, SetupVars& v) {
    Runtime& rt = p.rt;
    S(5101, rt.get(kDataFile, 1));
    IF(5102, isOlderDataFile(v.G_s.value())) {
        S(5103, rt.close(kDataFile));
        updateQuestion(p, v);
    }
}

// The update question over a copy of the screen and, on "Y" or Enter, the update: every record
// after the first keeps its fields or becomes a free record and gets the filler "%%%", and record 1
// becomes the header last. An update that meets a write it cannot make stops there and says so:
// the records before it are updated, the others and the older header are as they were, so the
// update is offered again and leaves an updated record as it is. The screen comes back as it was.
void updateQuestion(Program& p, SetupVars& v) {
    Runtime& rt = p.rt;
    const RecordTexts free = freeRecordFields();  // what a record that holds no person becomes
    S(5110, rt.pcopy(0, 1));
    S(5111, rt.cls());
    S(5112, rt.locate(5, 1, true));
    S(5113, rt.printLn("The LUM.DAT file is an older file than this version"));
    S(5114, rt.printLn("After this update, use the 'R'epair option from the EDIT program."));
    // The answer's default stands under the cursor.
    S(5115, rt.print("Do you want me to update this file? (Y/N) : Y"); rt.locate(rt.csrlin(), rt.pos() - 1));
answer:
    S(5116, v.YN_s = upper(rt.waitInkey()));
    IF(5117, v.YN_s == "\r") S(5118, v.YN_s = "Y");
    IF(5119, v.YN_s == "N") goto back;
    IF(5120, v.YN_s != "Y") goto answer;

    {  // a block of its own, which the answer's jump to the end passes over
        S(5121, v.F = static_cast<int16_t>(rt.freefile()));
        S(5122, rt.open(dataFilePathInFolder(v.PATH1_s), OpenMode::Random, v.F, kRecordLength));
        S(5123, v.L1 = static_cast<float>(rt.lof(v.F)) / kRecordLength);
        S(5124, const PersonFields r = mapPersonRecord(rt.files(), v.F); v.N1_s = r.NAME1; v.D1_s = r.DATE1;
          v.D2_s = r.DATE2; v.GE_s = r.GENDER; v.DL_s = r.ACTIVE; v.FILL_s = r.NIL);
        // Written after every other record (below the loop): the older header marks a file whose
        // update is not finished.
        const auto writeHeader = [&] {
            S(5125, const RecordTexts h = updatedHeaderFields(); v.N1_s.lset(h.NAME1); v.D1_s.lset(h.DATE1);
              v.D2_s.lset(h.DATE2); v.GE_s.lset(h.GENDER); v.DL_s.lset(h.ACTIVE); v.FILL_s.lset(h.NIL));
            return S(5126, rt.put(v.F, 1));
        };
        for (v.I = 1; v.I <= v.L1; ++v.I) {
            IF(5127, v.I == 1) S(5128, v.I = 2);
            S(5129, rt.get(v.F, static_cast<long>(v.I)));
            IF(5130, updateFreesRecord(v.N1_s.value(), v.D1_s.value(), v.D2_s.value(), v.GE_s.value(),
                                       v.DL_s.value(), v.FILL_s.value())) {
                S(5131, v.N1_s.lset(free.NAME1));
                S(5132, v.D1_s.lset(free.DATE1));
                S(5133, v.D2_s.lset(free.DATE2));
                S(5134, v.GE_s.lset(free.GENDER));
                S(5135, v.DL_s.lset(free.ACTIVE));
            }
            S(5136, v.FILL_s.lset(free.NIL));
            S(5137, rt.locate(7, 1));
            S(5138, rt.printUsing("Repairing: #### !", {static_cast<double>(v.I), v.N1_s.value()}));
            if (!S(5139, rt.put(v.F, static_cast<long>(v.I)))) goto notFinished;
        }
        if (!writeHeader()) goto notFinished;
    }
    S(5140, rt.close(v.F));
back:
    S(5141, rt.pcopy(1, 0));
    return;

    // The write's one error line is in the error report; the screen says the update stopped.
notFinished:
    S(5142, rt.close(v.F));
    S(5143, rt.locate(9, 1));
    S(5144, rt.print("The update of LUM.DAT could not be finished.  Press ANY KEY to continue..."));
    S(5145, v.CH_s = rt.waitKey());
    goto back;
}

}  // namespace

}  // namespace lum

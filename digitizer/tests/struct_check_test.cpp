// The three files as an independent reader sees them: a python struct reader
// (tests/struct_check.py, run with the system's python) parses every byte of
// the files written here and prints a dump that must equal the one made from
// what our loaders read back.
#include <gtest/gtest.h>

#include <bit>
#include <cstdio>
#include <memory>
#include <string>

#include "digitizer/device/kdigitmanager.h"
#include "digitizer/piece/kddata.h"
#include "digitizer/piece/kdlayer.h"
#include "digitizer/piece/kdline.h"
#include "digitizer/piece/kdpattern.h"
#include "digitizer/piece/kdpoint.h"
#include "digitizer/testing/kdsampleprofiles.h"
#include "digitizer/testing/kdsamplepieces.h"
#include "digitizer/testing/ktracefolder.h"
#include "platform/testing/ktestoutput.h"

namespace {

// Prints the raw 64 bits of a double as an integer, so both dumps compare values exactly, down to
// the sign of zero.
std::string Bits(double value) {
    return std::to_string(std::bit_cast<uint64_t>(value));
}

// A run is written as its count, then one line per entry giving the entry's index in the piece's
// point table (found through FindPoint) and the bits of its kind.
void DumpRun(const KDPattern& piece, const KDCurve& run, const char* name, std::string& out) {
    out += std::string(name) + " " + std::to_string(run.GetCount()) + "\n";
    for (int i = 0; i < run.GetCount(); ++i) {
        out += "e " + std::to_string(piece.FindPoint(run.GetAtPoint(i))) + " " +
               Bits(run.GetAtKind(i)) + "\n";
    }
}

std::string Dump(const KDLayer& layer) {
    std::string out = "dig version 3.0\npieces " + std::to_string(layer.GetCount()) + "\n";
    for (int k = 0; k < layer.GetCount(); ++k) {
        const KDPattern& piece = *layer.GetAt(k);
        const KDPatternInfo& info = piece.GetPatternInfo();
        out += "info " + std::to_string(info.GetCleanType()) + " " +
               std::to_string(info.GetSingleDirect()) + " " + info.GetPatName() + "|" +
               info.GetGroupName() + " " + std::to_string(info.GetPatCount()) + " " +
               Bits(info.GetShrinkRatio()) + "\n";
        out += "points " + std::to_string(piece.GetPointCount()) + "\n";
        for (int i = 0; i < piece.GetPointCount(); ++i) {
            out += "p " + Bits(piece.GetAtPoint(i)->x) + " " + Bits(piece.GetAtPoint(i)->y) + "\n";
        }
        DumpRun(piece, piece.GetCleanOutline(), "outline", out);
        out += "lines " + std::to_string(piece.GetFlagLineCount()) + "\n";
        for (int i = 0; i < piece.GetFlagLineCount(); ++i) {
            DumpRun(piece, *piece.GetAtFlagLine(i), "line", out);
        }
        std::string marks;
        for (int i = 0; i < piece.GetInnerFlagCount(); ++i) {
            marks += (i ? " " : "") + std::to_string(piece.FindPoint(piece.GetAtInnerFlag(i)));
        }
        out += "inner " + marks + "\n";
        marks.clear();
        for (int i = 0; i < piece.GetOuterFlagCount(); ++i) {
            marks += (i ? " " : "") + std::to_string(piece.FindPoint(piece.GetAtOuterFlag(i)));
        }
        out += "outer " + marks + "\n";
        const KDLine* grain = piece.GetSiLiuLine();
        // -1 stands for both ends when the piece has no grain line.
        out += "grain " + std::to_string(grain ? piece.FindPoint(grain->GetHead()) : -1) + " " +
               std::to_string(grain ? piece.FindPoint(grain->GetTail()) : -1) + "\n";
        out += "data " + std::to_string(piece.GetDDataCount()) + "\n";
        for (int i = 0; i < piece.GetDDataCount(); ++i) {
            const KDData& data = *piece.GetAtDData(i);
            out += "d " + std::to_string(piece.FindPoint(data.GetPoint())) + " " +
                   std::to_string(data.GetCount()) + "\n";
            for (int s = 0; s < data.GetCount(); ++s) {
                out += "s " + Bits(data.m_dx[s]) + " " + Bits(data.m_dy[s]) + "\n";
            }
        }
    }
    return out;
}

// Profile fields are joined with "|". The five init strings always follow the name and format.
std::string Dump(const DigitalObjectArray& list) {
    std::string out = "dst version 3.0 current " + std::to_string(list.GetCurrData()) + " count " +
                      std::to_string(list.GetDataCount()) + "\n";
    for (int k = 0; k < list.GetDataCount(); ++k) {
        const DigitalObject& p = *list.GetAtData(k);
        out += "profile " + p.GetName() + "|" + p.GetFormat();
        for (int i = 0; i < 5; ++i) out += "|" + p.GetAtInitData(i);
        std::string keys, codes;
        // The sample's keys are the defaults; every code is read through its
        // key, the ones past the key count too.
        DigitalObject whole = p;
        whole.SetCharCount(16);
        for (int i = 0; i < 16; ++i) {
            const char key = DigitalCommands::GetKey(i);
            char code[2] = {'?', '?'};
            whole.GetChar(key, code);
            keys += key;
            codes += std::string(code, 2);
        }
        out += "\nkeys " + std::to_string(p.GetCharCount()) + " " + keys + "\ncodes " + codes + "\n";
        int c[6];
        // Each Get*Index call fills one pair of column numbers, giving six in all.
        p.GetAIndex(c[0], c[1]);
        p.GetXIndex(c[2], c[3]);
        p.GetYIndex(c[4], c[5]);
        out += "columns";
        for (int v : c) out += " " + std::to_string(v);
        out += "\nupleft " + std::to_string(p.GetUpLeft()) + " board " +
               std::to_string(p.GetLength()) + " " + std::to_string(p.GetWidth()) + " inch " +
               std::to_string(p.GetInch()) + " step " + std::to_string(p.GetStep()) + "\n";
        const CPortSetting& s = p.GetSetting();
        out += "port " + std::to_string(s.port) + " " + std::to_string(s.baud) + " " + s.parity +
               " " + std::to_string(s.dataBits) + " " + std::to_string(s.stopBits) + "\n";
    }
    return out;
}

std::string Dump(KDigitManager& manager) {
    DigitalCommands& commands = manager.GetCommands();
    std::string out = "digsetting version 1.0 count " +
                      std::to_string(commands.GetCommandCount()) + "\nbindings";
    for (int i = 0; i < commands.GetCommandCount(); ++i) {
        out += std::string(" ") + commands.GetCommand(i)->key + ":" +
               std::to_string(commands.GetCommand(i)->function);
    }
    return out + "\nscale " + Bits(manager.GetScale()) + "\n";  // not 0 here
}

// Runs the struct checker through the shell and gathers everything it prints on standard output.
// If popen fails, the fixed message makes the comparison fail.
std::string RunPython(const std::string& arguments) {
    const std::string command = "/usr/bin/python3 '" VZ_TRACE_STRUCT_CHECK "' " + arguments;
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(::popen(command.c_str(), "r"), ::pclose);
    if (!pipe) return "cannot run python";
    std::string out;
    char buffer[4096];
    size_t n = 0;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe.get())) > 0) out.append(buffer, n);
    return out;
}

TEST(StructCheck, PythonReadsEveryByteAsOurLoadersDo) {
    KTraceFolder folder("struct");
    const std::filesystem::path out = TestOutputDir() / "vztrace-files";
    std::filesystem::create_directories(out);

    KDLayer layer;
    // An empty piece and the full sample are saved together, so the reader must handle both a bare
    // record and one with every part.
    layer.Add(std::make_unique<KDPattern>());
    layer.Add(kdsample::FullPiece());
    ASSERT_EQ(layer.SaveFile(out / "pieces.dig"), 1);

    KDigitManager manager;
    kdsample::FillProfiles(manager.GetDigitObjectA());
    // Changing one key and setting a nonzero scale makes the settings file differ from its
    // defaults, so a reader that skipped or misread those fields would show up in the dump.
    manager.GetCommands().GetCommand(2)->key = 'A';
    manager.SetScale(0.2);
    ASSERT_EQ(manager.GetDigitObjectA().SaveFile(), 1);
    ASSERT_EQ(manager.SaveFile(), 1);
    // The settings files are written to fixed paths inside the trace folder, then copied next to
    // pieces.dig so the checker gets all three paths.
    std::filesystem::copy_file(DigitalObjectArray::FilePath(), out / "Digits.DST",
                               std::filesystem::copy_options::overwrite_existing);
    std::filesystem::copy_file(KDigitManager::FilePath(), out / "DigSetting",
                               std::filesystem::copy_options::overwrite_existing);

    KDLayer loadedLayer;
    ASSERT_EQ(loadedLayer.LoadFile(out / "pieces.dig"), 1);
    // Building the manager loads both settings files, so its dump reflects what the loaders read
    // back rather than the values set above.
    KDigitManager loaded;  // reads both settings files when built
    const std::string ours = Dump(loadedLayer) + Dump(loaded.GetDigitObjectA()) + Dump(loaded);

    const std::string python = RunPython("'" + (out / "pieces.dig").string() + "' '" +
                                         (out / "Digits.DST").string() + "' '" +
                                         (out / "DigSetting").string() + "'");
    EXPECT_EQ(python, ours);
}

}  // namespace

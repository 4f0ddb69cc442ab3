#pragma once

#include <gtest/gtest.h>

#include <QSettings>
#include <QTemporaryDir>
#include <cmath>
#include <deque>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "apps/draftor/app/draftorprocess.h"
#include "core/model/geometry/kline.h"
#include "core/model/geometry/kpoint.h"
#include "core/model/registry/kglobaldata.h"
#include "core/model/registry/ksystemvariable.h"
#include "core/model/sizetable/ksizecol.h"
#include "core/model/sizetable/ksizerow.h"
#include "core/model/sizetable/ksizetable.h"
#include "apps/draftor/document/draftordoc.h"
#include "apps/draftor/document/draftorframehost.h"
#include "frame/testing/kcommandrecorder.h"
#include "frame/testing/kscripteduiservice.h"
#include "pattern/file/kpatternenvelope.h"
#include "pattern/model/kframe.h"
#include "pattern/model/klayer.h"
#include "platform/component/kcomregistry.h"
#include "platform/file/kfile.h"
#include "platform/system/kprogramfolder.h"
#include "platform/testing/kreadfilebytes.h"
#include "platform/testing/krecordingprompt.h"

// The scripted user with passwords as well.
class DraftorScriptedUi : public KScriptedUiService {
public:
    void QueuePassword(const std::string& password) { m_passwords.push_back(password); }
    void QueuePasswordCancel() { m_passwords.push_back(std::nullopt); }
    bool EnterPassword(std::string& password) override {
        ++passwordRequests;
        if (m_passwords.empty()) {
            return false;
        }
        std::optional<std::string> answer = m_passwords.front();
        m_passwords.pop_front();
        if (!answer) {
            return false;
        }
        password = *answer;
        return true;
    }
    int passwordRequests = 0;

private:
    std::deque<std::optional<std::string>> m_passwords;
};

// A main window that keeps its status text and the paths it was told.
class DraftorFakeFrame : public DraftorFrameHost {
public:
    std::string GetStatusText() const override { return status; }
    void SetStatusText(const std::string& text) override {
        status = text;
        statusHistory.push_back(text);
    }
    void DocumentPathChanged(const std::string& path) override { paths.push_back(path); }
    std::string status = "就绪";
    std::vector<std::string> statusHistory;
    std::vector<std::string> paths;
};

// The program's objects for one test: its own program and settings folders,
// the process objects, a recording prompt, a scripted user, a new document
// under a fake main window, no re-grade question and no password switch.
class DraftorTestWorld : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_folder.isValid());
        m_root = m_folder.path().toStdString();
        KProgramFolder::OverrideForTesting(m_root);
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope,
                           QString::fromStdString((m_root / "settings").string()));
        // Component classes from a registry of the test's own: the plotting
        // server is missing unless a test registers it.
        KComRegistry::UseFile(m_root / "classes.ini");
        m_process = std::make_unique<DraftorProcess>(m_root);
        m_process->GetSystemSetting().AskRegradeOnSave = 0;
        m_process->GetSystemSetting().PasswordProtect = 0;
        *KGlobalData::GetSysVariable() = KSystemVariable();
        m_doc = std::make_unique<DraftorDoc>();
        m_doc->SetFrameHost(&m_frame);
        m_doc->OnNewDocument();
    }
    void TearDown() override {
        m_doc.reset();
        m_process.reset();
        *KGlobalData::GetSysVariable() = KSystemVariable();
        KProgramFolder::OverrideForTesting({});
        KComRegistry::UseFile({});
    }

    std::filesystem::path Path(const std::string& name) const { return m_root / name; }
    // The size table's group: one row of that value in the size "M", current.
    KSizeGroup& OneSizeRow(const std::string& row, const std::string& value) {
        KSizeGroup& group = m_process->GetSizeTable().GetSizeGroup();
        group.AddRow(KSizeRow(row));
        group.AddCol(KSizeCol("M"));
        group.SetCurrCol(0);
        group.SetData(0L, 0L, value);
        return group;
    }
    KFrame& Frame() { return *m_doc->GetLayer()->GetSelFrame(); }
    // A point and a line in the document's selected frame, where a drawing
    // made in a fresh view lies: the start view shows the world from
    // (8191, 6553) mm on, and a fit to the full extent never scrolls before
    // the world origin, so a drawing at the origin would stay out of sight.
    static constexpr double kPointX = 8300, kPointY = 6700;
    static constexpr double kLineX1 = 8200, kLineY1 = 6600, kLineX2 = 8500, kLineY2 = 7000;
    void AddPointAndLine() {
        Frame().AddPoint(new KPoint(kPointX, kPointY));
        Frame().AddLine(new KLine(kLineX1, kLineY1, kLineX2, kLineY2));
        m_doc->SetModifiedFlag(1);
    }
    // The document saved as name; its bytes.
    std::string SaveAs(const std::string& name) {
        m_ui.QueuePath(Path(name).string());
        EXPECT_TRUE(m_doc->OnFileSaveAs());
        return ReadFileBytes(Path(name));
    }
    // The document's layer as the pattern file holds it.
    std::string LayerBytes() {
        KFile file;
        EXPECT_TRUE(KPatternEnvelope::Write(file, *m_doc->GetLayer(), &m_process->GetSizeTable()));
        return file.Bytes();
    }
    static void WriteBytes(const std::filesystem::path& path, const std::string& bytes) {
        ASSERT_TRUE(SaveFileAtomically(path, bytes));
    }
    // The layer's points and lines as text, for comparing two documents.
    std::string Describe() {
        std::string text;
        KFrame& frame = Frame();
        const auto micro = [](double v) { return std::to_string(std::lround(v * 1000)); };
        for (int i = 0; i < frame.GetPointCount(); ++i) {
            text += "P" + micro(frame.GetAtPoint(i)->x) + "," + micro(frame.GetAtPoint(i)->y) + ";";
        }
        for (int i = 0; i < frame.GetLineCount(); ++i) {
            const KLine* line = frame.GetAtLine(i);
            text += "L" + micro(line->x1) + "," + micro(line->y1) + "," + micro(line->x2) + "," +
                    micro(line->y2) + ";";
        }
        return text;
    }

    QTemporaryDir m_folder;
    std::filesystem::path m_root;
    KCommandRecorder m_commands;
    KRecordingPrompt m_prompt;
    DraftorScriptedUi m_ui;
    DraftorFakeFrame m_frame;
    std::unique_ptr<DraftorProcess> m_process;
    std::unique_ptr<DraftorDoc> m_doc;
};

#pragma once

// Traceboard's process objects on the real display, as the program makes
// them at its start, over a program folder of the tests' own; the boxes of
// the digitizer's port that does not open are recorded, not shown.

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "apps/traceboard/app/chxrinputmanagerapp.h"
#include "apps/traceboard/document/chxrinputmanagerdoc.h"
#include "apps/traceboard/view/chxrinputmanagerview.h"
#include "digitizer/testing/ktracefolder.h"
#include "platform/testing/krecordingprompt.h"
#include "platform/testing/kxdisplay.h"

template <typename Base = testing::Test>
class TraceboardDisplayFixture : public Base {
protected:
    // The program folder's name.
    explicit TraceboardDisplayFixture(const char* name) : m_folder(name) {}

    // A fixture that goes on after this checks that nothing was skipped.
    void SetUp() override {
        VZ_REQUIRE_X_DISPLAY();
        m_process = std::make_unique<CHXRInputManagerApp>();
        m_document = std::make_unique<CHXRInputManagerDoc>(m_process->GetBaseDoc());
        m_view = std::make_unique<CHXRInputManagerView>(*m_process, [](std::function<void()> task) { task(); });
    }
    void TearDown() override {
        m_view.reset();
        m_document.reset();
        m_process.reset();
    }

    KTraceFolder m_folder;
    KRecordingPrompt m_prompt;
    std::unique_ptr<CHXRInputManagerApp> m_process;
    std::unique_ptr<CHXRInputManagerDoc> m_document;
    std::unique_ptr<CHXRInputManagerView> m_view;
};

#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/model/geometry/kline.h"
#include "core/model/geometry/kpoint.h"
#include "core/model/rules/kbparampointsource.h"
#include "core/model/rules/klinesource.h"
#include "core/model/registry/kchainnamespace.h"
#include "core/model/rules/ksource.h"
#include "core/testing/installed_factory.h"
#include "frame/testing/kcopyingundomanage.h"
#include "frame/testing/ktoolharness.h"
#include "frame/testing/ktoollayer.h"
#include "pattern/file/kpnamespace.h"
#include "pattern/model/kframe.h"
#include "pattern/model/klayer.h"
#include "platform/testing/krecordingprompt.h"
#include "rules/library/ksnamespace.h"

// A drafting tool current in a harness over the tool layer, with the
// program's factories (pattern objects and the rule library) for undo copies
// and reloads, whole-layer undo and recorded questions. The tool's own
// construction (its selection command) is forgotten, the document unmodified.
template <class Tool>
class DrawToolTest : public ::testing::Test {
protected:
    DrawToolTest() {
        m_chain.AddNameSpace(std::make_unique<KPNameSpace>());
        m_chain.AddNameSpace(std::make_unique<KSNameSpace>());
        layer = KToolLayer::Build(harness.Layer());
        harness.ScrollToOrigin();
        tool = harness.Install(Tool::kCommandId,
                               std::make_unique<Tool>(&harness.Document(), &harness.View()));
        harness.Commands().Clear();
        harness.Document().SetModifiedFlag(0);
    }

    KFrame* Data() { return harness.Layer().GetDataFrame(); }
    // The rules of the data frame with that id, in list order.
    std::vector<KSource*> Rules(long id) {
        std::vector<KSource*> found;
        for (int i = 0; i < Data()->GetSourceCount(); ++i) {
            if (Data()->GetAtSource(i)->GetSourceID() == id) {
                found.push_back(Data()->GetAtSource(i));
            }
        }
        return found;
    }
    KPoint* Selected(int i) { return KPoint::Cast(harness.Layer().GetAtSelObject(i)); }
    // The last rule with that id and its first destination; null for none.
    KSource* LastRule(long id) {
        const std::vector<KSource*> found = Rules(id);
        return found.empty() ? nullptr : found.back();
    }
    KPoint* LastDest(long id) {
        KSource* rule = LastRule(id);
        return rule ? KPoint::Cast(rule->GetAtDest(0)) : nullptr;
    }
    // A line from head to tail made by a line rule, in the current frame.
    KLine* RuledLine(KPoint* head, KPoint* tail) {
        auto* line = new KLine(head->x, head->y, tail->x, tail->y);
        harness.Frame().AddLine(line);
        harness.Frame().AddSource(new KLineSource(line, head, tail));
        return line;
    }
    // A point whose rule keeps it where it is, in the current frame.
    KPoint* FreePoint(double x, double y) {
        auto* point = new KPoint(x, y);
        harness.Frame().AddPoint(point);
        harness.Frame().AddSource(new KBParamPointSource(point));
        return point;
    }
    // Makes the tool installed under the id current.
    void Use(unsigned id) { harness.View().GetToolCommands().SetCurrTool(id); }

private:
    KChainNameSpace m_chain;
    InstalledFactory m_installed{&m_chain};

protected:
    KToolHarness harness;
    KCopyingUndoManage undo;
    KRecordingPrompt prompt;
    KToolLayer layer;
    Tool* tool = nullptr;
};

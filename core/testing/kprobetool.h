/*
 * A KTool whose overridden handlers only append an Event to the public events vector, so a test
 * can install it, drive input and then read back what arrived and in what order. Mouse handlers
 * keep the flags, the device point and the world coordinates. Key handlers keep the key code and
 * flags. Enter, exit and draw keep only their kind. Of filters the log by kind without clearing
 * it, so events build up until a test empties events itself.
 */
#pragma once

#include <string>
#include <vector>

#include "core/model/geometry/kpoint.h"
#include "core/model/tools/ktool.h"

// A tool that records what reaches it.
class KProbeTool : public KTool {
public:
    // One recorded call. Fields that a call does not supply stay zero; a keydown, for example,
    // leaves device, x and y at zero.
    struct Event {
        std::string kind;  // "ldown", "lup", "ldbl", "move", "rdown", "rup", "rdbl",
                           // "keydown", "keyup", "char", "draw", "enter", "exit"
        unsigned flags = 0;
        KDevicePoint device;
        double x = 0;
        double y = 0;
        unsigned key = 0;
    };

    void Enter() override { Record("enter"); }
    void Exit() override { Record("exit"); }
    void OnDraw(KDC*) override { Record("draw"); }
    void OnLButtonDown(unsigned f, KDevicePoint d, KPoint w) override { Mouse("ldown", f, d, w); }
    void OnLButtonUp(unsigned f, KDevicePoint d, KPoint w) override { Mouse("lup", f, d, w); }
    void OnLButtonDblClk(unsigned f, KDevicePoint d, KPoint w) override { Mouse("ldbl", f, d, w); }
    void OnMouseMove(unsigned f, KDevicePoint d, KPoint w) override { Mouse("move", f, d, w); }
    void OnRButtonDown(unsigned f, KDevicePoint d, KPoint w) override { Mouse("rdown", f, d, w); }
    void OnRButtonUp(unsigned f, KDevicePoint d, KPoint w) override { Mouse("rup", f, d, w); }
    void OnRButtonDblClk(unsigned f, KDevicePoint d, KPoint w) override { Mouse("rdbl", f, d, w); }
    // The repeat-count argument is dropped for all three key events; only the code and the flags
    // are kept.
    void OnKeyDown(unsigned key, unsigned, unsigned flags) override { Key("keydown", key, flags); }
    void OnKeyUp(unsigned key, unsigned, unsigned flags) override { Key("keyup", key, flags); }
    void OnChar(unsigned key, unsigned, unsigned flags) override { Key("char", key, flags); }

    // Appended in call order and never cleared by this class.
    std::vector<Event> events;

    // The events of one kind, in order.
    std::vector<Event> Of(const std::string& kind) const {
        std::vector<Event> found;
        for (const Event& e : events) {
            if (e.kind == kind) {
                found.push_back(e);
            }
        }
        return found;
    }

private:
    // Kind-only events, with flags, device point, world point and key all zero.
    void Record(const char* kind) { events.push_back({kind, 0, {}, 0, 0, 0}); }
    // Only the x and y doubles of the world point are stored, so the event holds no reference to
    // the KPoint after the call.
    void Mouse(const char* kind, unsigned flags, KDevicePoint device, const KPoint& world) {
        events.push_back({kind, flags, device, world.x, world.y, 0});
    }
    void Key(const char* kind, unsigned key, unsigned flags) {
        events.push_back({kind, flags, {}, 0, 0, key});
    }
};

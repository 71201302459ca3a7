#pragma once
// What a screen reader is told of the Windows window: the layout table's
// names, descriptions and roles, set on the controls through oleacc's
// annotation (IAccPropServices), which screen readers read in place of what
// the controls would say of themselves. COM and oleacc are loaded by the
// first window built; without them the controls keep their own texts.

#include "window/layout.h"

#include <string>
#include <vector>
#include <windows.h>

struct IAccPropServices;

namespace maillor::win32 {

class Annotations {
  public:
    Annotations();
    ~Annotations();
    Annotations(const Annotations&) = delete;
    Annotations& operator=(const Annotations&) = delete;

    bool available() const { return services_ != nullptr; }
    // Properties oleacc took, and refused.
    int taken() const { return taken_; }
    int refused() const { return refused_; }
    // What oleacc answered last, for the tests.
    long lastResult() const { return lastResult_; }
    // The name, description and role of one control's row.
    void describe(HWND control, const ControlDesign& design);
    // A name that changes: the notice's text, an announcement.
    void name(HWND control, const std::wstring& name);
    // Marks a control whose name changes as a live region, which screen
    // readers speak when told it changed.
    void live(HWND control);

  private:
    void count(long result);

    IAccPropServices* services_ = nullptr;
    int taken_ = 0;
    int refused_ = 0;
    long lastResult_ = 0;
    HMODULE ole32_ = nullptr;
    bool uninitialise_ = false;
    std::vector<HWND> annotated_;
};

} // namespace maillor::win32

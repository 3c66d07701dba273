#pragma once
// A control of the dialog made, named and put at its designed place on its parent.
#include "platform/controls/TControl.h"

#include <memory>
#include <string>

template <class Control>
std::unique_ptr<Control> Placed(TObject* owner, const std::string& name, TControlHost* parent, TRect bounds)
{
    auto control = std::make_unique<Control>(owner);
    control->SetName(name);
    control->SetParent(parent);
    control->SetBounds(bounds.Left, bounds.Top, bounds.Width(), bounds.Height());
    return control;
}

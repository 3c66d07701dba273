#pragma once
// A panel: a plain area in its Color that holds controls.
#include "platform/forms/core/TWinControl.h"

class TPanel final : public TWinControl {
public:
    explicit TPanel(TObject* owner = nullptr);
};

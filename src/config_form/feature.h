#pragma once
#include "config_form/feature_context.h"
#include "config_model/main_config.h"
#include "ui/layout.h"

namespace folivex {

// A part of the window that owns its controls: it is given the shared parts (FeatureContext),
// its container and what else it needs when it is made, and the form calls these in creation
// order.
class Feature {
public:
    virtual ~Feature() = default;
    // Creates the controls; creation order is tab order.
    virtual void Build() = 0;
    // Says, once built, where its controls stand on their page: rows, columns and groups; the
    // page's layout finds their sizes on show and on every resize.
    virtual void Describe(ui::Layout& /*page*/) {}
    // The settings as read from the file, shown in the controls.
    virtual void ShowSettings(const TMainConfig&) {}
    // The controls' state into the settings that "OK" writes.
    virtual void StoreSettings(TMainConfig&) const {}
};

}  // namespace folivex

#pragma once

// A composite control that places the focus inside itself when a form
// hands it the focus after a refresh: the card box puts it on the right
// cell of its grid. When it cannot take the focus now, the form falls back
// to its first bound grid as for any other control.
class TFocusHouder {
public:
    virtual ~TFocusHouder() = default;
    virtual bool KanFocusNemen() const = 0;
    virtual void NeemFocus() = 0;
};

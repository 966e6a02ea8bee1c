#pragma once

class QWidget;

// Moves the focus from a control to the next (1) or previous (2) control of
// its window that takes the Tab key, passing over the control's own
// children, and sets InvoerRichting to match.
void VerplaatsFocus(QWidget* w, int richting);

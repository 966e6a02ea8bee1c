#pragma once

// The preview of the print parts a print dialog chose: every chosen part of
// the declarant and the partner is printed into the preview lists, each part
// a document of its own. The save-as-PDF dialog starts in the texts folder.

#include "print/schermvoorbeeldwindow.h"

class TfrmOrvSchermAf : public TfrmSchermPrtStrList {
    Q_OBJECT
public:
    explicit TfrmOrvSchermAf(QWidget* eigenaar = nullptr) : TfrmSchermPrtStrList(eigenaar) {}

protected:
    void VulPaginas() override;
    void EersteKeerGetoond() override;
};

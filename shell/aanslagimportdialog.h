#pragma once

// "Importeer aanslagen": the assessments the client database holds for the
// declarant and the partner; "Importeer" turns the selected ones into cards
// of the open return.

#include "shell/aanslagimport.h"
#include "shell/tavdlgform.h"

#include <vector>

class QPushButton;
class QTreeWidget;

class TfrmImporteerAanslagen : public TTavDlgForm {
    Q_OBJECT
public:
    explicit TfrmImporteerAanslagen(QWidget* eigenaar = nullptr);

    QTreeWidget* lvAanslagen = nullptr;
    QPushButton* bbImport = nullptr;
    QPushButton* bbClose = nullptr;
    QPushButton* bbHElp = nullptr;

    // The card code of the last assessment handled (empty when none) and its
    // person (0 declarant, 1 partner).
    QString ResultaatCode;
    int ResultaatPersoon = 0;

    void VulLijst();
    void Importeer();

    // The question when an assessment is on a card already; by default the
    // three-way choice dialog.
    TKeuzeVraag Vraag;

protected:
    void EersteKeerGetoond(void* startParameter) override;

private:
    void VulLijstVanKlant(qint32 klantID);
    std::vector<TImportAanslag> m_rijen;
    // The caller's result record, when the main window runs the window.
    TImportResultaat* m_uit = nullptr;
};

// Runs the window; true with the code and person of the last assessment
// handled.
bool VraagImportAanslag(QString& code, int& persoon);

// Registers the main window's action "Aanslagen importeren uit Eka's/SBA's".
void RegistreerAanslagImport();

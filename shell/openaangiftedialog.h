#pragma once

// The open dialog of the main form: the program's returns in the user's
// storage tables (file name, description and date of the last change), or
// those that a quick search preset finds, to choose one to open. OK (or a
// double click) gives the chosen document's id and flag.

#include "shell/snelzoeken.h"
#include "shell/tavdlgform.h"

class QLabel;
class QPushButton;
class QTableWidget;

// What the caller hands the dialog and gets back.
struct TBBopenParameters {
    TSnelZoekVraag vraag;  // with a kind and a text: only the returns that search finds
    qint32 DocumentID = 0;
    int Flag = 0;
};

class TdlgBBopen : public TTavDlgForm {
    Q_OBJECT
public:
    explicit TdlgBBopen(QWidget* eigenaar = nullptr);

    QTableWidget* Lijst = nullptr;
    QLabel* LInfo = nullptr;
    QPushButton* bbOk = nullptr;
    QPushButton* bbAnnuleren = nullptr;

    // Fills the list for the parameters (done when the dialog is first shown).
    void Vul(TBBopenParameters& parameters);

protected:
    void EersteKeerGetoond(void* startParameter) override;

private:
    void Kies();
    TBBopenParameters* m_parameters = nullptr;
    QList<TAangifteDocumentRij> m_rijen;
};

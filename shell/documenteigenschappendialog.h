#pragma once

// "Document eigenschappen": one database document with the history of its
// users; the user renames it, changes its description and, in a secured
// database, moves it to another document group. Started with a pointer to
// the document id; OK (result 1) after the properties were stored.

#include "database/documenten.h"
#include "foundation/errormessage.h"
#include "shell/tavdlgform.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

class TdlgDocumentEigenschappen : public TTavDlgForm {
    Q_OBJECT
public:
    explicit TdlgDocumentEigenschappen(QWidget* eigenaar = nullptr);

    QLineEdit *edNaam, *edOmschrijving;
    QComboBox* cbDocumentgroep;
    QLabel *LDocumentgroep, *LDatumAanmaak, *LDatumWijziging, *LStatus, *LDubbel;
    QListWidget* lbGebruikers;
    QPushButton *bbOk, *bbAnnuleren;

protected:
    void EersteKeerGetoond(void* startParameter) override;
    bool event(QEvent* e) override;

private:
    void NaamGewijzigd();
    void Ok();
    int Melding(const QString& tekst, TMsgDlgType soort, TMsgDlgButtons knoppen);

    TTavDocumentRec m_rec;
    bool m_beveiligd = false;
    bool m_melding = false;
};

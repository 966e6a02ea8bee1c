#pragma once

// The choice dialog "Selecteer": the user picks one of a few lines of text.
// The caller fills a record with the lines, the captions and the options and
// reads back the chosen line after the modal result OK. Without "Annuleren"
// the dialog does not close until a line is chosen.

#include "shell/tavdlgform.h"

#include <QString>

class QPushButton;
class TTavEtiket;
class TTavRadioGroup;

struct TfrmSelecteerRec {
    QString Items;             // the choices, one per line
    int32_t ItemIndex = -1;    // in: the preselected line (-1 none); out: the chosen line
    QString Caption;           // empty keeps "Selecteer"
    QString GroepCaption;      // caption of the radio group
    QString Toelichting;       // text above the choices; empty hides it
    QString HelpOnderwerp;     // empty hides "Help"
    bool AnnulerenToegestaan = false;
    int32_t Breedte = 0;       // 0 keeps the designed width
};

class TfrmSelecteer : public TTavDlgForm {
    Q_OBJECT
public:
    explicit TfrmSelecteer(QWidget* eigenaar = nullptr);

    TTavEtiket* eeToelichting = nullptr;
    TTavRadioGroup* radioGroup = nullptr;
    QPushButton* bbOk = nullptr;
    QPushButton* bbHelp = nullptr;
    QPushButton* bbCancel = nullptr;

    void WisHelpOnderwerp() override;
    void bbOkClick();

protected:
    void EersteKeerGetoond(void* startParameter) override;
    bool MagSluiten() override;

private:
    TfrmSelecteerRec* m_rec = nullptr;
};

#pragma once

// The document list of the database mode ("Openen"): the documents that the
// caller's parameter record asks for, with the buttons of its mode: choose
// one (select mode), move to the recycle bin, put back or delete for good
// (recycle-bin mode), or release claimed documents (release mode). The
// record carries the search conditions from run to run; "&Filteren..." edits
// them in the "Zoek documenten" dialog. Results: 1 (OK, or "&Sluiten"),
// 2 ("Annuleren"), 6 ("Classic bestanden").

#include "database/documentenlijst.h"
#include "shell/tavdlgform.h"

class QLabel;
class QPushButton;
class TTavDbLijst;

// The result of "Classic bestanden".
constexpr int kClassicBestanden = 6;

class TdlgOpenDocument : public TTavDlgForm {
    Q_OBJECT
public:
    explicit TdlgOpenDocument(QWidget* eigenaar = nullptr);

    TTavDbLijst* Lijst = nullptr;
    QLabel* StatusAantal = nullptr;
    QLabel* StatusZoek = nullptr;
    QPushButton* bbSluiten = nullptr;
    QPushButton* bbOk = nullptr;
    QPushButton* bbAnnuleren = nullptr;
    QPushButton* bbFilteren = nullptr;
    QPushButton* bbFilterUit = nullptr;
    QPushButton* bbTerugplaatsen = nullptr;
    QPushButton* bbVerwijderen = nullptr;
    QPushButton* bbPermanent = nullptr;
    QPushButton* bbClassic = nullptr;
    QPushButton* bbHelp = nullptr;

    // Runs the list query again with the record's conditions.
    void VoerLijstUit();

protected:
    void EersteKeerGetoond(void* startParameter) override;
    void hideEvent(QHideEvent* e) override;

private:
    void Kies();
    void Actie(TDocumentActie actie);
    void DubbelKlik();
    void Filteren();
    void FiltersUit();

    TOpenDocumentRec* m_rec = nullptr;
    bool m_gewijzigdBijTonen = false;
};

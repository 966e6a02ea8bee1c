#pragma once

// "Aanmaken verzendbestanden": shows the warnings of the pre-send check and
// lets the user choose, per person, how the return is sent and, per return,
// whether a send report is made, whether the program waits for the client's
// approval (and how it is obtained) and whether the return is locked
// afterwards. Every choice is written into the return at once. The dialog
// closes with mr::Yes when the send files may be made, mr::No on
// "&Sluiten" and mr::Cancel when a warning link was followed.

#include "filing/verzendinstellingen.h"
#include "shell/tavdlgform.h"

#include <QList>

class QLabel;
class QPushButton;
class TLetterGroep;
class TTavCheckList;

class TdlgMaakVerzending : public TTavDlgForm {
    Q_OBJECT
public:
    explicit TdlgMaakVerzending(QWidget* eigenaar = nullptr);
    ~TdlgMaakVerzending() override;

    TTavCheckList* TavCheckList1 = nullptr;
    QPushButton *sbPrint = nullptr, *bbHoeVerzendAang = nullptr, *bbHoeVerzendEcht = nullptr,
                *sbVerzendverslag = nullptr, *sbInstellingen = nullptr, *sbStandaard = nullptr,
                *bbMaakVerzendbestanden = nullptr, *bbSluiten = nullptr;
    QLabel *LHoeVerzendAang = nullptr, *LHoeVerzendEcht = nullptr, *LKopEcht = nullptr, *LDoeAkkoordKlant = nullptr,
           *LGeenverzendverslag = nullptr, *LWachtOpAkkoordWijktAF = nullptr;
    TLetterGroep *ergVerzendverslag = nullptr, *ergWachten = nullptr, *ergHoeAkkoordKlant = nullptr,
                 *ergVergrendelen = nullptr;

    // Reads the send settings and fills the empty choices from them.
    void Laad();
    // Shows the choices (and the warnings when marked for refresh).
    void Ververs();
    // The checks of "Verzendbestanden aanmaken"; closes with mr::Yes when
    // they pass.
    void MaakVerzendbestandenClick();

    // The page a followed warning link leads to: the person, the
    // table-of-contents index, or else the link text.
    struct TLinkDoel {
        int Persoon = 0;
        int TocIndex = -1;
        QString Tekst;
    };
    const TLinkDoel& GevolgdeLink() const { return m_gevolgd; }

protected:
    void EersteKeerGetoond(void* startParameter) override;
    void VerwerkVerversBericht() override {}
    // The dialog's own help topic.
    void ToonHelp() override;

private:
    void VerversWaarschuwingen();
    void PasHoogteAan();
    void WijzigMedium(int persoon);
    void WachtenGewijzigd();
    void AntwoordGewijzigd();
    void InstellingenClick();
    void StandaardClick();
    void PrintClick();
    void LinkGevolgd(int id);

    QLabel* m_kopWachten = nullptr;  // the wait row's caption when the standard decides
    TVerzendInstellingen m_standaard;
    bool m_waarschuwingenVerversen = true;
    bool m_getoond = false;
    bool m_bezig = false;
    QString m_wachtenOpgeslagen;
    QList<TLinkDoel> m_links;
    TLinkDoel m_gevolgd;
};

// Runs the dialog from the main window and, when a warning link was
// followed, shows its page. The modal result.
int ToonMaakVerzendingDialoog(QWidget* eigenaar);

#pragma once

// The interim overview "Overzicht": after a recalculation the main results
// of the return side by side for the declarant and the partner, in the
// calculation section shown for the return and, for C- and M-form filers,
// also without the choice for domestic tax liability. Every caption, value
// and lettered button jumps to the place in the return the figure comes
// from; a value of the partner first switches the return to the partner.

#include "shell/tavdlgform.h"

#include <QString>

#include <array>
#include <span>
#include <vector>

class QPushButton;
class TNewLabel;
class TTussenstandWaarde;
class TOrvHoofdForm;

// One row of values: the declarant's and the partner's label, the calc item
// and the navigation number.
struct TTussenstandRegel {
    const char* Aangever;
    const char* Partner;
    int Item;
    int Nummer;
};
std::span<const TTussenstandRegel> TussenstandRegels();
// The labels of the columns without the choice for domestic tax liability.
struct TTussenstandGNamen {
    const char* Aangever;
    const char* Partner;
};
std::span<const TTussenstandGNamen> TussenstandGNamen();

struct TTussenstandKop {
    const char* Caption;
    int Nummer;
};
std::span<const TTussenstandKop> TussenstandKoppen();
std::span<const TTussenstandKop> TussenstandKnoppen();

// What the user chose: the person to switch to (-1 none) and the number to
// go to (0 none). The caller acts on it once the dialog has closed.
struct TTussenstandKeuze {
    int Persoon = -1;
    int Nummer = 0;
};

class TFrmTussenstand : public TTavDlgForm {
    Q_OBJECT
public:
    explicit TFrmTussenstand(QWidget* eigenaar = nullptr);

    void KoppelVariabelen() override;

    // Captions and buttons; the declarant's and the partner's value labels.
    void GaNaarDoosClick(int nummer);
    void clinkaarangClick(int nummer);
    void clinkaarbeidEchtClick(int nummer);

    QPushButton* Knop(const QString& letter) const;
    TNewLabel* laangever = nullptr;
    TNewLabel* lpartner = nullptr;
    TNewLabel* Lpartner2 = nullptr;
    TNewLabel* LGeenBBp = nullptr;
    TNewLabel* LaangNietBBP = nullptr;
    QPushButton* bbSluiten = nullptr;

protected:
    void EersteKeerGetoond(void* startParameter) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void Kies(int persoon, int nummer);

    TTussenstandKeuze* m_keuze = nullptr;
    std::vector<QPushButton*> m_knoppen;
    // Per column the value labels in the order of the rows.
    std::array<std::vector<TTussenstandWaarde*>, 4> m_waarden;
};

// Recalculates the return and shows the overview; a chosen place is then
// opened (after the switch of person the user asked for).
void ToonTussenstand(TOrvHoofdForm* hoofd);

#pragma once

// The language of the print content. The return form (part 6) and the
// assessment calculation (part 10) print in English; their texts are written
// once in Dutch and once in English where they are printed, and KiesTaalTekst
// picks one. The English mode also brings the English number notation
// ("," thousands, "." decimals, zero word "NIL"), the yes/no texts "Yes" and
// "No" and the English page-header labels; the Dutch mode (the start state)
// brings back ".", ",", "NIHIL", "Ja " / "Nee" and the Dutch labels.

#include <QByteArray>
#include <QString>

// True only between ZetEngelsAan and ZetEngelsUit.
bool EngelsAfdrukken();

// Each sets all four: the mode, the notation, the yes/no texts and the
// page-header labels; either may be called in any state.
void ZetEngelsAan();
void ZetEngelsUit();

// The Dutch text, or in English mode the English text, as print text. An
// English text of exactly "~~~" means that no translation exists: the Dutch
// text prints.
QByteArray KiesTaalTekst(const QString& nederlands, const QString& engels);

// The English mode for as long as it lives: ZetEngelsAan when made, and
// ZetEngelsUit on every exit, also when the print raises.
class TEngelsAfdrukken {
public:
    TEngelsAfdrukken() { ZetEngelsAan(); }
    ~TEngelsAfdrukken() { ZetEngelsUit(); }
    TEngelsAfdrukken(const TEngelsAfdrukken&) = delete;
    TEngelsAfdrukken& operator=(const TEngelsAfdrukken&) = delete;
};

/*
 * Holds one table of overview lines and uses it both for finding the page behind a line and for
 * printing. DrukTussenoverzicht writes the blocks in a fixed order, and Regels looks up the title
 * of each requested row, so the order in print comes from the calls and not from the table.
 */
#include "annualaccounts/jaarstuktussenoverzicht.h"

#include "annualaccounts/jaarstukdata.h"
#include "print/afdrukregels.h"
#include "print/blokbuffer.h"

namespace {

QByteArray Tekst(const QString& t) { return AfdrukDataTekst(t); }

// A line with texts at given 1-based positions.
QByteArray OpPosities(std::initializer_list<std::pair<int, const char*>> velden)
{
    QByteArray regel;
    for (const auto& [positie, tekst] : velden) {
        // Pads up to the position before the text: "Dit jaar" at 51 follows 50 blanks and ends at
        // 58, then 15 blanks put "Vorig jaar" at 74. The positions must ascend; a text that
        // already reaches past the next position gets no blank after it.
        if (regel.size() < positie - 1) regel += AfdrukSpaties(positie - 1 - static_cast<int>(regel.size()));
        regel += tekst;
    }
    return regel;
}

void PostRegel(const QByteArray& label, int post)
{
    const TJaarstukData& d = Jaarstukdata();
    // Columns 1 and 3 are this year's commercial and fiscal amounts, 4 and 6 last year's, in the
    // order of the headings at 43, 55, 67 and 79.
    SchrijfLabel4Bedragen(label, 43, d.Post(post, 1), d.Post(post, 3), d.Post(post, 4), d.Post(post, 6));
}

// Rows are printed in the order given. A number that is not in the table prints nothing, without
// any message.
void Regels(std::initializer_list<int> posten)
{
    for (int post : posten)
        for (const TTussenRegel& r : TussenoverzichtRegels())
            if (r.Post == post) PostRegel(Tekst(QString::fromUtf8(r.Titel)), post);
}

}  // namespace

// Titles are UTF-8. Both balance totals share jump 120 and page 200.00, and the difference line
// has no page of its own.
const std::vector<TTussenRegel>& TussenoverzichtRegels()
{
    static const std::vector<TTussenRegel> regels{
        {"Immateriële vaste activa", 21001, 101, "300.00"},
        {"Materiële vaste activa", 21002, 102, "400.00"},
        {"Financiële vaste activa", 21003, 103, "500.00"},
        {"Voorraden", 21004, 104, "600.00"},
        {"Vorderingen", 21005, 105, "700.00"},
        {"Effecten", 21006, 106, "800.00"},
        {"Liquide middelen", 21007, 107, "901.00"},
        {"Totaal activa", 21020, 120, "200.00"},
        {"Ondernemingsvermogen", 21035, 108, "1100.00"},
        {"Terugkeerreserve", 21036, 109, "1201.00"},
        {"Voorzieningen", 21037, 110, "1300.00"},
        {"Schulden", 21121, 111, "1400.00"},
        {"Totaal passiva", 21021, 120, "200.00"},
        {"Verschil activa/passiva", 21041, 0, ""},
        {"Opbrengsten", 21012, 112, "1600.00"},
        {"Kosten grond-/hulpstoffen", 21013, 113, "1700.00"},
        {"Kosten personeel", 21014, 114, "1800.00"},
        {"Afschrijvingen", 21015, 115, "1900.00"},
        {"Waardeveranderingen", 21016, 116, "1950.00"},
        {"Overige kosten", 21017, 117, "2000.00"},
        {"Financiele baten/lasten", 21018, 118, "2050.00"},
        {"Buitengewone resultaten", 21019, 119, "2100.00"},
        {"Saldo winstberekening", 21022, 121, "1500.00"},
    };
    return regels;
}

QString TussenoverzichtPagina(int sprong)
{
    // The first match wins, which does no harm for the shared jump 120. Jump 0 finds the
    // difference line, whose empty page equals the answer for an unknown code.
    for (const TTussenRegel& r : TussenoverzichtRegels())
        if (r.Sprong == sprong) return QString::fromLatin1(r.Pagina);
    return {};
}

int TussenoverzichtToetsSprong(QChar letter)
{
    const char16_t c = letter.toUpper().unicode();
    // A gives 101 and R, 17 letters on, gives 118; lower case counts the same. The totals, 120 and
    // 121, have no letter.
    return c >= u'A' && c <= u'R' ? 101 + (c - u'A') : 0;
}

void DrukTussenoverzicht(const QString& ondernemingNaam)
{
    SchrijfSubKop("Overzicht ACTIVA - PASSIVA  en  Winstberekening 2021");
    VoegLegeRegelToe();
    // The prefix takes 13 of the 53 characters, which leaves 40 for the name.
    VoegRegelToe(Tekst((QStringLiteral("Onderneming: ") + ondernemingNaam).left(53)));
    VoegLegeRegelToe();
    VoegRegelToe(OpPosities({{51, "Dit jaar"}, {74, "Vorig jaar"}}));
    VoegLegeRegelToe();
    VoegRegelToe(OpPosities({{43, "Commercieel"}, {55, "Fiscaal"}, {67, "Commercieel"}, {79, "Fiscaal"}}));
    VoegRegelToe("ACTIVA");
    Regels({21001, 21002});
    // The printed overview keeps its own spelling of row 21003.
    PostRegel("Fianci\xEBle vaste activa", 21003);
    Regels({21004, 21005, 21006, 21007});
    SchrijfStreepRij(43, 4, '+');
    Regels({21020});
    VoegLegeRegelToe();
    VoegRegelToe("PASSIVA");
    Regels({21035, 21036, 21037, 21121});
    SchrijfStreepRij(43, 4, '+');
    Regels({21021});
    VoegLegeRegelToe();
    Regels({21041});
    VoegLegeRegelToe();
    VoegLegeRegelToe();
    VoegRegelToe("WINSTBEREKENING");
    Regels({21012, 21013, 21014, 21015, 21016, 21017});
    // Written directly because the table spells this title without the diaeresis. The label skips
    // Tekst, so the ë is given as the single byte EB.
    PostRegel("Financi\xEBle baten/lasten", 21018);
    Regels({21019});
    SchrijfStreepRij(43, 4, ' ');
    Regels({21022});
    LeegRegelBuffer();
}

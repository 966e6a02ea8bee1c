/*
 * Turns the print lines of a job into RTF, written to a file in code page 1252 or kept as lines of
 * a document in memory. A job calls StartDocument, then SchrijfPrintRegel for its lines, and last
 * EindeDocument, which closes the group opened at the start. SchrijfPrintRegel cuts a line into
 * fields by column, VoegVeldToe and VoegOpmaakToe queue them, and SchrijfVelden makes one
 * paragraph with tab stops of the queue. SchrijfRegel sends the text to file or document.
 * Settings, queue and target live in the one writer of WinRtf(), so calls depend on earlier ones.
 */
#include "print/winrtf.h"

#include "foundation/bestanden.h"
#include "foundation/cp1252.h"
#include "foundation/errormessage.h"
#include "foundation/logfile.h"
#include "foundation/paden.h"
#include "foundation/programmas.h"
#include "foundation/tekstfuncties.h"
#include "foundation/veiligschrijven.h"
#include "print/afdrukregels.h"
#include "print/afdrukstaat.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIODevice>
#include <QRegularExpression>

#include <cstdlib>

// SchrijfPaginaKop puts this text in the place of "###" and SchrijfPrintRegel finds it again by
// exact comparison. It goes through code page 1252 and the filter on visible characters in
// between, so it must stay plain ASCII.
const QString kRtfPaginaNummerVeld =
    QStringLiteral("{\\field{\\*\\fldinst {\\cgrid0  PAGE }}{\\fldrslt {\\lang1024\\cgrid0 1}}}");

namespace {

const QString kCrLf = QStringLiteral("\r\n");
// The two line texts work as marks: VoegVeldToe puts them in a field, and SchrijfVelden recognises
// them and writes a struck-through tab in their place.
const QString kEnkeleLijn = QStringLiteral("{\\pard\\brdrb\\brdrs\\brdrw15\\brsp20\\par}");
const QString kDubbeleLijn = QStringLiteral("{\\pard\\brdrb\\brdrth\\brdrw30\\brsp20\\par}");

// The twips measures of the engine; until the page is first measured they
// hold the measures of a common printer.
int TekenTwips() { return AfdrukStaat().TwipsTekenwijdte > 0 ? AfdrukStaat().TwipsTekenwijdte : 120; }
int RegelTwips() { return AfdrukStaat().TwipsRegelhoogte > 0 ? AfdrukStaat().TwipsRegelhoogte : 230; }
int MargeXTwips() { return AfdrukStaat().TwipsMargeX > 0 ? AfdrukStaat().TwipsMargeX : 330; }
int MargeYTwips() { return AfdrukStaat().TwipsMargeY > 0 ? AfdrukStaat().TwipsMargeY : 220; }

QString Getal(int n) { return QString::number(n); }

QString TekstVoorAccolade(const QString& tekst)
{
    // Gives the part of a field that counts as columns. For "Blad " followed by the page-number
    // field that is 5 characters; for a line mark or a row of dashes it is 0.
    const qsizetype p = tekst.indexOf(QLatin1Char('{'));
    return p < 0 ? tekst : tekst.left(p);
}

}  // namespace

// ------------------------------------------------------------ documents

QString VervangAchtergrondCode(QString tekst, bool naarEditor)
{
    // Only the control word changes and the number behind it stays, so \highlight3 in a file is
    // \cb3 in memory and becomes \highlight3 again on saving.
    if (naarEditor)
        tekst.replace(QStringLiteral("\\highlight"), QStringLiteral("\\cb"));
    else
        tekst.replace(QStringLiteral("\\cb"), QStringLiteral("\\highlight"));
    return tekst;
}

bool TRTFDocInfo::LaadBestand(const QString& bestand)
{
    Regels.clear();
    Bestandsnaam = bestand;
    QFile f(bestand);
    if (!f.open(QIODevice::ReadOnly)) {
        ToonMelding(QStringLiteral("Bestand \"") + bestand + QStringLiteral("\" niet gevonden of niet in orde"),
                    TMsgDlgType::mtError, mb::OK, 0);
        Bestandsnaam.clear();
        NietOpgeslagen = true;
        return false;
    }
    // CR LF comes first in the pattern; otherwise each such line end would count as two and give
    // an extra empty line.
    static const QRegularExpression regeleinde(QStringLiteral("\r\n|\n|\r"));
    QStringList regels = ib::VanCp1252(f.readAll()).split(regeleinde);
    // The closing line end leaves one empty piece after the split. Only that one goes, so an empty
    // last line of the document itself survives loading and saving.
    if (!regels.isEmpty() && regels.last().isEmpty()) regels.removeLast();
    for (QString& r : regels) r = VervangAchtergrondCode(r, true);
    Regels = regels;
    NietOpgeslagen = false;
    return true;
}

bool TRTFDocInfo::SlaOp()
{
    QByteArray inhoud;
    // Every line gets its own line end, also the last, which matches the one empty piece
    // LaadBestand takes off.
    for (const QString& r : Regels) inhoud += ib::NaarCp1252(VervangAchtergrondCode(r, false)) + "\r\n";
    QString fout;
    if (!SchrijfBestandVeilig(Bestandsnaam, inhoud, TBestandsToegang::Prive, fout)) {
        NietOpgeslagen = true;
        ToonMelding(QStringLiteral("Fout bij opslaan ") + Bestandsnaam + kCrLf + fout, TMsgDlgType::mtError, mb::OK, 0);
        return false;
    }
    NietOpgeslagen = false;
    return true;
}

void TRTFDocInfo::SetAlleenLezen(bool alleenLezen)
{
    AlleenLezen = alleenLezen;
    NietOpgeslagen = true;
}

// --------------------------------------------------------------- writer

TWinRtf::TWinRtf() = default;

void TWinRtf::Herstel()
{
    // Back to the state of a new writer, with output to a file. The file is let go but not closed,
    // and all documents are destroyed, so references from HuidigDocument end here.
    m_naarBestand = true;
    m_opslagMap.clear();
    m_paragraafSluiten = true;
    m_bestand = nullptr;
    m_instellingen = TAfdrukInstellingen{};
    m_ruweRegel.clear();
    m_velden.fill(TTabInfo{});
    m_aantal = 0;
    m_documenten.clear();
}

TRTFDocInfo& TWinRtf::HuidigDocument()
{
    // Creates a document without a title when there is none, so asking for the current document
    // can change the list. The reference stays good when documents are added, because the list
    // holds pointers, and ends when the document is removed.
    if (m_documenten.empty()) return NieuwDocument(QString());
    return *m_documenten.back();
}

TRTFDocInfo& TWinRtf::NieuwDocument(const QString& titel)
{
    m_documenten.push_back(std::make_unique<TRTFDocInfo>(titel));
    return *m_documenten.back();
}

void TWinRtf::WisDocumenten()
{
    while (!m_documenten.empty()) m_documenten.pop_back();
}

void TWinRtf::VerwijderDocument(const TRTFDocInfo* document)
{
    std::erase_if(m_documenten, [document](const auto& d) { return d.get() == document; });
}

bool TWinRtf::HeeftDocumenten()
{
    // This question also cleans up: documents with neither lines nor a title are destroyed before
    // the answer is given.
    std::erase_if(m_documenten, [](const auto& d) { return d->Regels.isEmpty() && d->Titel.isEmpty(); });
    return !m_documenten.empty();
}

QStringList TWinRtf::KopieerDocument()
{
    // Gives an empty list while output goes to a file, since the lines are then not kept in
    // memory.
    if (m_naarBestand) return {};
    return HuidigDocument().Regels;
}

bool TWinRtf::SetOpslagMap(const QString& map)
{
    if (map.trimmed().isEmpty() || !IsBruikbareMap(map, true)) {
        // A refused folder also wipes the one set before, so GetOpslagMap falls back to the
        // temporary folder and not to the earlier choice.
        m_opslagMap.clear();
        return false;
    }
    m_opslagMap = map;
    return true;
}

QString TWinRtf::GetOpslagMap() const { return m_opslagMap.isEmpty() ? QDir::tempPath() + QLatin1Char('/') : m_opslagMap; }

void TWinRtf::SchrijfRegel(const QString& tekst)
{
    // A document stores the line without a line end; the file gets code page 1252 with CR LF. In
    // file mode a missing file or a short write throws EInOutError, so writing before
    // StartDocument or after EindeDocument fails as well.
    if (!m_naarBestand) {
        HuidigDocument().Regels.append(tekst);
        return;
    }
    const QByteArray regel = ib::NaarCp1252(tekst) + "\r\n";
    if (!m_bestand || m_bestand->write(regel) != regel.size())
        throw EInOutError(5, QStringLiteral("Fout bij schrijven editor bestand") +
                                 (m_bestand ? kCrLf + m_bestand->errorString() : QString()));
}

// RTF counts letter sizes in half points, hence the doubling: size 10 gives \fs20.
QString TWinRtf::Lettergrootte() const { return QStringLiteral("\\fs") + Getal(2 * m_instellingen.StandaardGr); }

QString TWinRtf::StreepTekst(int n, bool onderstreept) const
{
    QString strepen;
    // The loop includes n, so it gives n + 1 dashes. Callers pass the text length minus one and
    // get one dash for each character.
    for (int i = 0; i <= n; ++i) strepen += QStringLiteral("\\endash");
    if (onderstreept) return QStringLiteral("{\\ul\\f3") + Lettergrootte() + QLatin1Char(' ') + strepen + QStringLiteral("  \\f3\\ulnone}");
    return QStringLiteral("{\\f3") + Lettergrootte() + QLatin1Char(' ') + strepen + QLatin1Char('}');
}

QString TWinRtf::PaginaInstelling() const
{
    const TAfdrukStaat& s = AfdrukStaat();
    QString t = s.PrinterLiggend ? QStringLiteral("\\paperw16834\\paperh11909\\landscape") : QStringLiteral("\\paperw11909\\paperh16834");
    // With a left margin of 8 characters, 8 * 120 + 330 = 1290 twips. The right margin follows the
    // left one up to 1800: a margin of 30 characters gives 3930 left and 1800 right.
    const int links = m_instellingen.LinkerM * TekenTwips() + MargeXTwips();
    const int kopRegels = s.PaginaKopAan ? s.KopAantal : 0;
    // The page header is printed inside the top margin, so its lines are added to it when it is
    // on. Without a header, 4 top lines give 4 * 230 + 220 = 1140.
    const int boven = (kopRegels + s.Bovenregels) * RegelTwips() + MargeYTwips();
    t += QStringLiteral("\\margl") + Getal(links) + QStringLiteral("\\margr") + Getal(qMin(links, 1800)) +
         QStringLiteral("\\margt") + Getal(boven) + QStringLiteral("\\margb") + Getal(MargeYTwips()) +
         QStringLiteral("\\deflang1033\\pard\\plain\\f0") + Lettergrootte();
    return t;
}

void TWinRtf::StartDocument(QIODevice* bestand)
{
    // The caller's file is used only in file mode. In the other mode the current document is
    // emptied and filled again, so a second job replaces the first.
    m_bestand = m_naarBestand ? bestand : nullptr;
    if (!m_naarBestand) HuidigDocument().Regels.clear();
    m_ruweRegel.clear();
    m_paragraafSluiten = true;
    // The fixed start takes 42 characters, which leaves 40 for the font name. The rest added below
    // is 29 long, so 82 + 29 = 111 and a long name never costs the closing braces.
    const QString kop = (QStringLiteral("{\\rtf1\\ansi\\deff0\\deftab720{\\fonttbl{\\f0\\ ") + m_instellingen.HetFont).left(82);
    SchrijfRegel((kop + QStringLiteral(";}{\\f1\\fswiss MS Sans Serif;}")).left(111));
    SchrijfRegel(QStringLiteral("{\\f2\\fmodern\\fcharset0 Courier New;}{\\f3\\froman\\fcharset0\\fprq2 Times New Roman;}}"));
    // Colour 0 is the empty first entry, 1 is black, and 2 to 4 are ever darker greys.
    // SchrijfVelden picks its shading by these positions, so their order matters.
    SchrijfRegel(QStringLiteral("{\\colortbl;\\red0\\green0\\blue0;\\red240\\green240\\blue240;\\red224\\green224\\blue224;"
                                "\\red192\\green192\\blue192;}"));
    SchrijfRegel(PaginaInstelling());
}

void TWinRtf::BeginRegel(const QString& ruw)
{
    // SchrijfVelden leaves the queue as it is. Without this reset the fields of the previous line
    // would be written again.
    m_velden.fill(TTabInfo{});
    m_aantal = 0;
    m_ruweRegel = ruw;
}

void TWinRtf::VoegVeldToe(const QString& tekst, bool gearceerd, int uitlijning, int eindKolom, int startKolom)
{
    // A line holds far fewer fields than the array; more are left out.
    if (m_aantal >= kMaxVelden) return;
    TTabInfo v;
    v.Leeg = false;
    // Print columns count from 1 on the paper, these from 0 at the left margin. With a margin of
    // 8, an amount in columns 44 to 54 gets start 35 and end 45.
    v.Start = startKolom - (m_instellingen.LinkerM + 1);
    v.Einde = eindKolom - (m_instellingen.LinkerM + 1);
    v.Gearceerd = gearceerd && m_instellingen.RasterZ != 0;
    v.Uitlijning = uitlijning;
    v.Tekst = tekst.trimmed();
    if (v.Tekst.isEmpty()) {
        // A blank field normally writes nothing, but a shaded one of more than 8 characters keeps
        // its spaces to show as a bar.
        if (v.Gearceerd && tekst.size() > 8)
            v.Tekst = tekst;  // a shaded blank bar
        else
            v.Leeg = true;
    }
    if (v.Tekst.contains(QString(43, QLatin1Char('-')))) {
        v.Tekst = kEnkeleLijn;
        // The output for a full line already holds its own \par, so SchrijfVelden must not add a
        // second one.
        m_paragraafSluiten = false;
    }
    // Alignment 3 comes in as a fill field and leaves this block as right-aligned. In the queue 3
    // has another meaning: text that needs no tab in front.
    if (uitlijning == 3) {
        if (v.Tekst.contains(QStringLiteral("---"))) {
            v.Tekst = StreepTekst(static_cast<int>(v.Tekst.size()) - 1, false);
        } else if (v.Tekst.contains(QStringLiteral("~~"))) {
            switch (m_instellingen.LijnOnderGetal) {
            // The rule disappears but the field does not count as empty, so it can still write its
            // tab.
            case 0: v.Tekst.clear(); break;
            case 1: v.Tekst = StreepTekst(static_cast<int>(v.Tekst.size()) - 1, true); break;
            default: v.Tekst = StreepTekst(static_cast<int>(v.Tekst.size()) - 1, false); break;
            }
        } else if (v.Tekst.contains(QString(25, QLatin1Char('=')))) {
            v.Tekst = kDubbeleLijn;
            m_paragraafSluiten = false;
        }
        v.Uitlijning = 1;
    }
    // A left field in the first text column already stands in its place and needs no tab.
    if (v.Uitlijning == 0 && startKolom == m_instellingen.LinkerM + 1) v.Uitlijning = 3;
    // Text longer than its columns moves the end to the right. RTF codes from the first brace on
    // do not count, or a row of dashes would push its tab stop far off the page.
    v.Einde = qMax(v.Einde, v.Start + static_cast<int>(TekstVoorAccolade(v.Tekst).size()));
    switch (v.Uitlijning) {
    case 1: v.TabPositie = v.Einde; break;
    // Example: "midden" from column 20 with a margin of 8 has start 11 and end 17, so its centre
    // stop is 14, or 1680 twips at 120 a character.
    case 2: v.TabPositie = (v.Start + v.Einde) / 2; break;
    default: v.TabPositie = v.Start; break;
    }
    m_velden[static_cast<size_t>(m_aantal++)] = v;
}

QString TWinRtf::KopSchakelaars(const TKopInstelling& kop) const
{
    QString t;
    if (kop.Vet) t += QStringLiteral("\\b");
    if (kop.Cursief) t += QStringLiteral("\\i");
    if (kop.Onderstreept) t += QStringLiteral("\\ul");
    return t;
}

void TWinRtf::VoegOpmaakToe(char code)
{
    // Format codes share the array with the text fields and use up its places too.
    if (m_aantal >= kMaxVelden) return;
    const TAfdrukInstellingen& i = m_instellingen;
    auto kop = [&](int grootte, const TKopInstelling& k) {
        return QStringLiteral("\\fs") + Getal(grootte) + KopSchakelaars(k) + QLatin1Char(' ');
    };
    QString uit;
    switch (code) {
    // The title has no settings of its own: it is two points larger than the sub-heading and bold,
    // whatever the sub-heading's switches say.
    case ac::TitelFont: uit = QStringLiteral("\\fs") + Getal(2 * i.SubKop.Grootte + 4) + QStringLiteral("\\b "); break;
    case ac::Kop2Font: uit = kop(2 * i.Kop2.Grootte, i.Kop2); break;
    case ac::CursiefAan: uit = QStringLiteral("\\i "); break;
    case ac::CursiefUit: uit = QStringLiteral("\\i0 "); break;
    case ac::VetAan: uit = QStringLiteral("\\b "); break;
    case ac::VetUit: uit = QStringLiteral("\\b0 "); break;
    case ac::NormaalFont: uit = Lettergrootte() + QLatin1Char(' '); break;
    case ac::Kop1Font: uit = kop(2 * i.Kop1.Grootte, i.Kop1); break;
    case ac::SubKopFont: uit = kop(2 * i.SubKop.Grootte, i.SubKop); break;
    case ac::PaginaKopFont: uit = kop(2 * i.PaginaKop.Grootte, i.PaginaKop); break;
    // The empty result is queued all the same. It replaces a waiting code, so italic followed by
    // an unknown code writes nothing.
    default: break;  // clears the pending attributes
    }
    TTabInfo v;
    v.Attribuut = true;
    v.Uitvoer = uit;
    m_velden[static_cast<size_t>(m_aantal++)] = v;
}

void TWinRtf::SchrijfVelden()
{
    // The sign of RasterZ is ignored and values above 3 count as 3, so 1 to 3 select colours 2 to
    // 4. For 0 this gives colour 1, but VoegVeldToe then marks no field as shaded.
    const int s = qMin(std::abs(m_instellingen.RasterZ), 3) + 1;
    const QString open = QStringLiteral("{\\highlight") + Getal(s) + QStringLiteral("\\cb") + Getal(s) + QLatin1Char(' ');
    const QString dicht = QStringLiteral("\\cb0}");
    const QString tab = QStringLiteral("\\tab ");
    const int tw = TekenTwips();
    // voorloop holds the format code waiting for the next field with text, and d the column where
    // the text written so far ends.
    QString voorloop;
    int d = 0;
    for (int n = 0; n < m_aantal; ++n) {
        TTabInfo& v = m_velden[static_cast<size_t>(n)];
        if (v.Attribuut) {
            // Replaces and does not add: of several codes in a row only the last takes effect.
            voorloop = v.Uitvoer;
            continue;
        }
        // Skipped without touching voorloop, so a format code in front of an empty field passes on
        // to the next one.
        if (v.Leeg) continue;
        const QString P = Getal(v.TabPositie * tw);
        const QString S = Getal(v.Start * tw);
        if (v.Tekst == kEnkeleLijn) {
            v.TabStops = QStringLiteral("\\tqr\\tx") + P;
            v.Uitvoer = QStringLiteral("\\strike \\tab \\strike0 \\par");
            continue;
        }
        if (v.Tekst == kDubbeleLijn) {
            v.TabStops = QStringLiteral("\\tqr\\tx") + P;
            v.Uitvoer = QStringLiteral("\\striked1 \\tab \\striked0 \\par");
            continue;
        }
        // A left field that starts exactly where the previous text ended simply follows it. After
        // "Inkomen" in columns 0 to 6, d is 7 and a field at 7 gets no tab.
        if (v.Uitlijning == 0 && v.TabPositie == d) v.Uitlijning = 3;
        // Shorter than its field; a blank bar exactly as long as its field
        // counts as shorter, with the end one less.
        int einde = v.Einde;
        bool korter = v.Tekst.size() < einde - v.Start;
        if (!korter && v.Tekst.size() == einde - v.Start && v.Tekst.trimmed().isEmpty()) {
            korter = true;
            --einde;
        }
        const QString E = Getal(einde * tw);
        switch (v.Uitlijning) {
        case 1:
            // There is a gap before the shaded field: the first tab crosses it unshaded, the
            // second runs inside the shading to the right edge. With d 7, start 35 and end 45 the
            // stops are 4200 and 5400; with one stop the gap would be shaded too.
            if (v.Gearceerd && d < v.Start) {
                v.TabStops = QStringLiteral("\\tx") + S + QStringLiteral("\\tqr\\tx") + P;
                v.Uitvoer = tab + voorloop + open + tab + v.Tekst + dicht;
            } else if (v.Gearceerd) {
                // Without a gap the shading opens at once and its single tab fills the field up to
                // the right-aligned text.
                v.TabStops = QStringLiteral("\\tqr\\tx") + P;
                v.Uitvoer = open + tab + voorloop + v.Tekst + dicht;
            } else if (v.TabPositie <= 1) {
                v.Uitvoer = v.Tekst;
            } else if (!v.Tekst.contains(QStringLiteral("\\endash\\endash"))) {
                v.TabStops = QStringLiteral("\\tqr\\tx") + P;
                v.Uitvoer = tab + voorloop + v.Tekst;
            } else {
                v.TabStops = QStringLiteral("\\tx") + S + QStringLiteral("\\tqr\\tx") + P;
                v.Uitvoer = v.Tekst.contains(QStringLiteral("\\ul")) ? QStringLiteral("\\tab \\striked1 \\tab \\striked0")
                                                                      : QStringLiteral("\\tab \\strike \\tab \\strike0");
            }
            break;
        case 2:
            v.TabStops = QStringLiteral("\\tqc\\tx") + P;
            v.Uitvoer = tab + voorloop + v.Tekst;
            break;
        case 3:
            // The tab at the end carries the shading on to the field's last column; without it the
            // colour would stop behind the text.
            if (v.Gearceerd && v.Tekst.size() >= 3 && korter) {
                v.TabStops = QStringLiteral("\\tqr\\tx") + E;
                v.Uitvoer = voorloop + open + v.Tekst + QStringLiteral("\\tab") + dicht;
            } else if (v.Gearceerd) {
                v.Uitvoer = voorloop + open + v.Tekst + dicht;
            } else {
                v.Uitvoer = voorloop + v.Tekst;
            }
            break;
        default:
            if (v.Gearceerd && korter) {
                // Two stops: a plain tab to the start of the field, then a shaded one from the
                // text to its end.
                v.TabStops = QStringLiteral("\\tx") + P + QStringLiteral("\\tqr\\tx") + E;
                v.Uitvoer = tab + voorloop + open + v.Tekst + QStringLiteral("\\tab") + dicht;
            } else if (v.Gearceerd) {
                v.TabStops = QStringLiteral("\\tx") + P;
                v.Uitvoer = tab + voorloop + open + v.Tekst + dicht;
            } else {
                v.TabStops = QStringLiteral("\\tx") + P;
                v.Uitvoer = tab + voorloop + v.Tekst;
            }
            break;
        }
        // The format code has been used; kept any longer it would be repeated before each later
        // field.
        voorloop.clear();
        d = v.Start + static_cast<int>(v.Tekst.size());
    }
    // In RTF tab stops are settings of the paragraph, so those of all fields are gathered first
    // and put in front of the text that uses them.
    QString tabs, uitvoer;
    for (int n = 0; n < m_aantal; ++n) {
        const TTabInfo& v = m_velden[static_cast<size_t>(n)];
        if (v.Attribuut || v.Leeg) continue;
        tabs += v.TabStops;
        uitvoer += v.Uitvoer;
    }
    // The space ends the last control word. Without it a text that begins with digits would be
    // read as part of the tab position.
    if (!tabs.isEmpty()) tabs += QLatin1Char(' ');
    if (m_paragraafSluiten) {
        SchrijfRegel(QLatin1Char('{') + Lettergrootte() + QLatin1Char(' ') + tabs + uitvoer + QStringLiteral("\\par}"));
    } else {
        SchrijfRegel(QLatin1Char('{') + tabs + uitvoer + QLatin1Char('}'));
        // Dropping the \par holds for one line only, so the next paragraph closes normally again.
        m_paragraafSluiten = true;
    }
}

void TWinRtf::SchrijfLegeRegel()
{
    // A blank line at a third of the normal size: 2 * 10 / 3 gives \fs6, rounded down. The normal
    // size is put back at the end, as the text stands outside any group.
    SchrijfRegel(QStringLiteral("\\fs") + Getal(2 * m_instellingen.StandaardGr / 3) + QStringLiteral("  \\par") + Lettergrootte());
}

void TWinRtf::NieuwePagina() { SchrijfRegel(QStringLiteral("\\page")); }

void TWinRtf::KleinLettertypeAan(bool jobLoopt)
{
    // Lowers the size each time it is called, so each call needs one KleinLettertypeUit. During a
    // job the page set-up is written again, because its \plain and \fs make the new size count.
    m_instellingen.StandaardGr -= 2;
    if (jobLoopt) SchrijfRegel(PaginaInstelling());
}

void TWinRtf::KleinLettertypeUit(bool jobLoopt)
{
    m_instellingen.StandaardGr += 2;
    if (jobLoopt) SchrijfRegel(PaginaInstelling());
}

void TWinRtf::SchrijfPrintRegel(const QByteArray& regel)
{
    BeginRegel(ib::VanCp1252(regel));
    // A line of just an empty field means a small gap. It is caught here, since SchrijfVelden
    // would make a paragraph of normal height of it.
    if (regel == QByteArray("\x0E\x0F", 2)) {
        SchrijfLegeRegel();
        return;
    }
    // Alignment and shading start afresh on each line, so a code left open cannot reach the next
    // one. Within a line they hold until the next such code.
    int kolom = 1;
    int uitlijning = 0;
    bool arceren = false;
    for (qsizetype i = 0; i < regel.size(); ++i) {
        const char c = regel[i];
        if (IsZichtbaar(c)) {
            // Characters outside a field only move the column; their text is not written. Control
            // codes take no column.
            ++kolom;
            continue;
        }
        switch (c) {
        case ac::Links: uitlijning = 0; break;
        case ac::Rechts: uitlijning = 1; break;
        case ac::Midden: uitlijning = 2; break;
        case ac::Vul: uitlijning = 3; break;
        case ac::ArceerAan: arceren = true; break;
        case ac::ArceerUit: arceren = false; break;
        case ac::VeldStart: {
            qsizetype einde = regel.indexOf(ac::VeldEinde, i + 1);
            // A field without an end code runs to the end of the line.
            if (einde < 0) einde = regel.size();
            QString tekst;
            // Control codes inside a field are dropped here, so they neither reach the text nor
            // count in its length.
            for (char t : regel.mid(i + 1, einde - i - 1))
                if (IsZichtbaar(t)) tekst += QChar(ib::Cp1252NaarUnicode(static_cast<unsigned char>(t)));
            // The page-number field takes three columns and stands right.
            int lengte = static_cast<int>(tekst.size());
            int veldUitlijning = uitlijning;
            if (tekst.contains(kRtfPaginaNummerVeld)) {
                // "Blad " with the field text counts as 5 + 3 = 8 columns, the width "Blad ###"
                // had. From the first text column it ends at 7, which at 110 twips a character
                // puts the tab at 770.
                lengte += 3 - static_cast<int>(kRtfPaginaNummerVeld.size());
                veldUitlijning = 1;
            }
            const int laatste = kolom + lengte - 1;
            VoegVeldToe(tekst, arceren, veldUitlijning, laatste, kolom);
            kolom = laatste + 1;
            // The loop's own step then passes the end code.
            i = einde;
            break;
        }
        default: VoegOpmaakToe(c); break;
        }
    }
    SchrijfVelden();
}

void TWinRtf::SchrijfPaginaKop(const QList<QByteArray>& kopRegels, bool opEerstePagina, int bovenregels)
{
    // In file mode the flag is set only when a document exists; HuidigDocument would otherwise
    // create an empty one beside the file.
    if (!m_naarBestand || !m_documenten.empty()) HuidigDocument().MetKopOpEerstePagina = opEerstePagina;
    // \titlepg gives the first page a header of its own. None is written for it, so that page
    // stays without one.
    if (!opEerstePagina) SchrijfRegel(QStringLiteral("\\titlepg"));
    SchrijfRegel(QStringLiteral("{\\header\\f0\\fs") + Getal(2 * m_instellingen.PaginaKop.Grootte) +
                 KopSchakelaars(m_instellingen.PaginaKop) + QLatin1Char(' '));
    // At least one blank line stands above the header text, also when bovenregels is 0.
    for (int i = 0; i < qMax(1, bovenregels); ++i) SchrijfPrintRegel(QByteArray());
    const QByteArray veld = ib::NaarCp1252(kRtfPaginaNummerVeld);
    for (QByteArray r : kopRegels) {
        // Only the first "###" of a header line becomes the page number. It is replaced before the
        // line is cut into fields, so SchrijfPrintRegel can correct the width.
        const qsizetype p = r.indexOf("###");
        if (p >= 0) r.replace(p, 3, veld);
        SchrijfPrintRegel(r);
    }
    SchrijfRegel(QStringLiteral("}"));
}

void TWinRtf::EindeDocument()
{
    // Closes the group that StartDocument opened. The file is only let go; closing it is left to
    // the caller.
    SchrijfRegel(QStringLiteral("}"));
    m_bestand = nullptr;
}

// ------------------------------------------------------ word processor

QString TWinRtf::BewaarVoorTekstverwerker(int soort, TRTFDocInfo& document)
{
    // An empty result means refused or failed. soort 0 asks before it overwrites, 1 overwrites at
    // once and 2 makes a read-only copy in the storage folder. Only the last suffix is replaced,
    // so dots elsewhere in the name stay.
    QString bestand = QFileInfo(document.Bestandsnaam).path() + QLatin1Char('/') +
                      QFileInfo(document.Bestandsnaam).completeBaseName() + QStringLiteral(".RTF");
    if (soort == 0 && QFileInfo::exists(bestand)) {
        if (ToonMelding(QStringLiteral("Editorbestand ") + bestand + QStringLiteral(" bestaat al. ") + kCrLf +
                            QStringLiteral("Overschrijven?"),
                        TMsgDlgType::mtWarning, mb::Yes | mb::No, 0) != mr::Yes)
            return {};
    } else if (soort == 2) {
        QString reden;
        const QString map = GetOpslagMap();
        if (!OKdir(map, false, true, reden)) {
            ToonMelding(QStringLiteral("Fout bij aanmaken tijdelijk opslaggebied af te drukken bestanden:") + kCrLf + reden,
                        TMsgDlgType::mtError, mb::OK, 0);
            return {};
        }
        bestand = QDir(map).filePath(QFileInfo(bestand).fileName());
        if (QFileInfo::exists(bestand)) {
            // The previous print copy was made read-only below, and Windows does not delete such a
            // file, so the write right is given back first.
            QFile::setPermissions(bestand, QFile::permissions(bestand) | QFileDevice::WriteOwner);
            if (!QFile::remove(bestand)) {
                ToonMelding(QStringLiteral("Kan bestand ") + bestand + QStringLiteral(" niet aanmaken") + QLatin1Char('\r') +
                                QStringLiteral("omdat dit bestand in gebruik is door een teksverwerker") + QLatin1Char('\r') +
                                QStringLiteral("Activeer deze tekstverwerker en sluit het bestand."),
                            TMsgDlgType::mtInformation, mb::OK, 0);
                return {};
            }
        }
    }
    // The document takes the new name before saving and keeps it when the save fails; SlaOp writes
    // to this name.
    document.Bestandsnaam = bestand;
    if (!document.SlaOp()) return {};
    QString fout;
    if (!WaitForFile(bestand, 10, fout)) {
        FoutMelding(fout);
        return {};
    }
    // Must come after saving, as a read-only file could not be written. The next print copy lifts
    // it again before removing the file.
    if (soort == 2) QFile::setPermissions(bestand, QFile::permissions(bestand) & ~(QFileDevice::WriteOwner | QFileDevice::WriteUser |
                                                                                QFileDevice::WriteGroup | QFileDevice::WriteOther));
    return bestand;
}

void TWinRtf::OpenInTekstverwerker(int soort)
{
    QStringList bestanden;
    // A document that was refused or failed is left out and the others still open.
    for (const auto& d : m_documenten) {
        const QString b = BewaarVoorTekstverwerker(soort, *d);
        if (!b.isEmpty()) bestanden.append(b.trimmed());
    }
    if (bestanden.isEmpty()) return;
    QString programma;
    // The program is looked up for the first file only and then gets all files in a single start.
    if (!ZoekProgrammaBijBestand(bestanden.first(), programma)) return;
    // Every file is an argument of its own; no shell sees the names.
    qint64 proces = 0;
    if (!StartProcesZonderWachten(programma, bestanden, proces)) {
        int code = 0;
        // Called only for the code it fills in, which supplies the reason in the message; its
        // answer is not used.
        IsStartbaarProgramma(programma, code);
        FoutMelding(QStringLiteral("Fout bij opstarten ") + programma + kCrLf + ShellFoutTekst(code));
    }
}

TWinRtf& WinRtf()
{
    // Made at the first call and shared by all callers, so settings, documents and output mode
    // stay in force until someone changes them or calls Herstel.
    static TWinRtf writer;
    return writer;
}

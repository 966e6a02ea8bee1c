#include "print/rtfweergave.h"

#include "foundation/cp1252.h"
#include "print/afdrukuitvoer.h"

#include <QColor>
#include <QFont>
#include <QHash>
#include <QStringDecoder>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <cctype>
#include <map>
#include <vector>

// The RTF reader: the subset of RTF the program shows, prints and edits;
// and the check which documents hold more than that.

const QString kRtfPaginaMerk = QStringLiteral("#PAGINA#");

namespace {

// A letter's font by its own name first, so that saving writes that name
// back, then the font this workstation shows in its place when it lacks it.
QStringList Families(const QString& naam)
{
    const QString hier = QtFamilie(naam);
    return hier == naam ? QStringList{naam} : QStringList{naam, hier};
}

// Where the text of a group goes.
enum class TBestemming { Tekst, Kop, Overslaan, Lettertypen, Kleuren, VeldInstructie, VeldResultaat };

// The paragraph properties: they hold for every paragraph until \pard.
struct TParagraaf {
    QList<QTextOption::Tab> tabs;
    Qt::Alignment uitlijning = Qt::AlignLeft;
    int voor = 0, na = 0;    // \sb, \sa (twips)
    int regel = 0;           // \sl: 0 single, > 0 at least, < 0 exactly (twips)
    bool regelMaal = false;  // \slmult1: \sl in 240ths of a single line
    QString rand;            // the bottom border's control words
    bool randOnder = false;  // the border words now read belong to \brdrb

    bool operator==(const TParagraaf& p) const
    {
        return uitlijning == p.uitlijning && voor == p.voor && na == p.na && regel == p.regel && regelMaal == p.regelMaal &&
               rand == p.rand && (tabs.isSharedWith(p.tabs) || tabs == p.tabs);
    }
};

struct TGroepStaat {
    TBestemming bestemming = TBestemming::Tekst;
    QTextCharFormat teken;
    TParagraaf paragraaf;
    QTextOption::TabType volgendeTab = QTextOption::LeftTab;
    bool paginaVeld = false;  // inside a field whose instruction is PAGE
    bool verborgen = false;   // hidden text (\v): not shown or printed
    int uc = 1;               // fallback characters after \uN (\ucN)
    int codepagina = 0;       // of the font's character set; 0: the document's
};

// The Windows code page of a font's character set (\fcharset); 0 for the
// document's own.
int CodepaginaVanTekenset(int tekenset)
{
    switch (tekenset) {
    case 77: return 10000;
    case 128: return 932;
    case 129: return 949;
    case 130: return 1361;
    case 134: return 936;
    case 136: return 950;
    case 161: return 1253;
    case 162: return 1254;
    case 163: return 1258;
    case 177: return 1255;
    case 178: return 1256;
    case 186: return 1257;
    case 204: return 1251;
    case 222: return 874;
    case 238: return 1250;
    case 254: return 437;
    case 255: return 850;
    default: return 0;
    }
}

QStringDecoder MaakDecoder(int codepagina)
{
    for (const char* vorm : {"windows-%1", "cp%1", "ibm-%1"}) {
        QStringDecoder d(QString::fromLatin1(vorm).arg(codepagina).toLatin1().constData());
        if (d.isValid()) return d;
    }
    return QStringDecoder();
}

// The Dutch names of what the drawing leaves out.
const QString kAfbeeldingen = QStringLiteral("afbeeldingen");
const QString kVoettekst = QStringLiteral("de voettekst");
const QString kKopEerstePagina = QStringLiteral("de koptekst van de eerste pagina");
const QString kKopLinksePaginas = QStringLiteral("de koptekst van de linkse pagina's");
const QString kVoetnoten = QStringLiteral("voetnoten");
const QString kTabellen = QStringLiteral("tabellen");
const QString kKopVolgendeSectie = QStringLiteral("de koptekst van een volgende sectie");

// The name of a field (PAGE, DATE, MERGEFIELD, ...): the first word of its
// instruction, in capitals.
QByteArray VeldNaam(const QString& instructie)
{
    const QString t = instructie.trimmed();
    qsizetype e = 0;
    while (e < t.size() && t[e].isLetter()) ++e;
    return t.left(e).toUpper().toLatin1();
}

class TRtfLezer {
public:
    explicit TRtfLezer(TRtfDocument& doc) : m_doc(doc), m_cursor(doc.tekst.get()) {}

    void Lees(const QString& rtf)
    {
        m_staat.teken.setFontFamilies(Families(QStringLiteral("Arial")));
        m_staat.teken.setFontPointSize(12);
        // All of the reading is one edit of each document: outside an edit a
        // cursor lays out its paragraph after every insertion to know its
        // place on the line, which makes a long paragraph (a header with
        // many page numbers, a letter without paragraph ends) cost the
        // square of its length.
        m_cursor.beginEditBlock();
        qsizetype i = 0;
        const qsizetype n = rtf.size();
        while (i < n) {
            const QChar c = rtf[i];
            if (c == QLatin1Char('{')) {
                Spoel();
                m_stapel.push_back(m_staat);
                ++i;
            } else if (c == QLatin1Char('}')) {
                Spoel();
                SluitGroep();
                ++i;
            } else if (c == QLatin1Char('\\')) {
                i = LeesBesturing(rtf, i + 1);
            } else {
                if (c != QLatin1Char('\r') && c != QLatin1Char('\n')) {
                    // The plain character after "\u" is the fallback of readers without Unicode.
                    // A byte beyond ASCII is a character of the text's code page.
                    if (c.unicode() < 0x80) Tekst(QString(c));
                    else Tekst(Teken(static_cast<unsigned char>(ib::NaarCp1252(QString(c)).at(0))));
                }
                ++i;
            }
        }
        Spoel();
        // A text cut off before its closing brace: its last paragraph still
        // gets the properties.
        if (!m_tekstGesloten) ZetParagraafOpmaak(m_cursor);
        if (m_doc.kop) m_kopCursor.endEditBlock();
        m_cursor.endEditBlock();
        if (m_kopEerstePagina && m_doc.kopNietOpEerstePagina) NietGetekend(kKopEerstePagina);
        if (m_kopLinks && m_linksEnRechts) NietGetekend(kKopLinksePaginas);
    }

private:
    QTextCursor& Cursor() { return m_staat.bestemming == TBestemming::Kop || m_inKop ? m_kopCursor : m_cursor; }

    void SluitGroep()
    {
        if (m_stapel.empty()) return;
        // A page number in the header whose field has no result (yet): the
        // number stands where the field ends.
        if (m_veldDiepte == m_stapel.size()) {
            if (m_veldIsPagina && m_inKop && !m_veldResultaat) m_kopCursor.insertText(kRtfPaginaMerk, m_staat.teken);
            m_veldDiepte = 0;
        }
        // The last paragraph of the text or of the header has no "\par"
        // that would give it its properties: the end of its group does.
        const bool kopSluit = m_staat.bestemming == TBestemming::Kop && m_stapel.back().bestemming != TBestemming::Kop;
        if (kopSluit) ZetParagraafOpmaak(m_kopCursor);
        if (m_stapel.size() == 1 && !m_inKop) {
            ZetParagraafOpmaak(m_cursor);
            m_tekstGesloten = true;
        }
        const TBestemming was = m_staat.bestemming;
        m_staat = m_stapel.back();
        m_stapel.pop_back();
        m_overslaan = 0;  // a fallback never reaches past its group
        if (was == TBestemming::Kop && m_staat.bestemming != TBestemming::Kop) m_inKop = false;
    }

    void Spoel()
    {
        if (m_tekst.isEmpty()) return;
        const QString t = m_tekst;
        m_tekst.clear();
        switch (m_staat.bestemming) {
        case TBestemming::Tekst:
        case TBestemming::Kop:
        case TBestemming::VeldResultaat:
            if (m_staat.paginaVeld && m_inKop) return;  // the page number is filled in per page
            if (m_staat.verborgen) return;
            Cursor().insertText(t, m_staat.teken);
            break;
        case TBestemming::Lettertypen: {
            m_lettertypeNaam += t;
            const qsizetype p = m_lettertypeNaam.indexOf(QLatin1Char(';'));
            if (p >= 0) {
                m_lettertypen[m_lettertypeNummer] = m_lettertypeNaam.left(p).trimmed();
                m_lettertypeNaam.clear();
            }
            break;
        }
        case TBestemming::Kleuren:
            for (QChar c : t)
                if (c == QLatin1Char(';')) {
                    m_kleuren.append(m_kleur);
                    m_kleur = QColor(0, 0, 0);
                }
            break;
        case TBestemming::VeldInstructie:
            // The result group that follows belongs to the page number.
            m_veldInstructie += t;
            m_veldIsPagina = VeldNaam(m_veldInstructie) == "PAGE";
            break;
        case TBestemming::Overslaan: break;
        }
    }

    void Tekst(const QString& t)
    {
        // A fallback character of \uN (plain, \'hh or a control symbol) is
        // for readers without Unicode.
        if (m_overslaan > 0) {
            --m_overslaan;
            return;
        }
        m_tekst += t;
    }

    qsizetype LeesBesturing(const QString& rtf, qsizetype i)
    {
        if (i >= rtf.size()) return i;
        const QChar c = rtf[i];
        if (!c.isLetter()) {
            if (c == QLatin1Char('\'') && i + 2 < rtf.size() + 1) {
                bool ok = false;
                const int code = rtf.mid(i + 1, 2).toInt(&ok, 16);
                if (ok) Tekst(Teken(static_cast<unsigned char>(code)));
                else if (m_overslaan > 0) --m_overslaan;
                return i + 3;
            }
            if (c == QLatin1Char('*')) {
                Spoel();
                m_sterGroep = true;
                return i + 1;
            }
            if (c == QLatin1Char('~')) Tekst(QString(QChar(0xA0)));
            else if (c == QLatin1Char('_')) Tekst(QStringLiteral("-"));
            else if (c == QLatin1Char('{') || c == QLatin1Char('}') || c == QLatin1Char('\\')) Tekst(QString(c));
            else if (c == QLatin1Char(' ')) Tekst(QStringLiteral(" "));
            else if (m_overslaan > 0) --m_overslaan;
            return i + 1;
        }
        qsizetype j = i;
        while (j < rtf.size() && rtf[j].isLetter() && rtf[j].unicode() < 128) ++j;
        const QString woord = rtf.mid(i, j - i);
        bool heeftGetal = false;
        int getal = 0;
        qsizetype k = j;
        if (k < rtf.size() && (rtf[k] == QLatin1Char('-') || rtf[k].isDigit())) {
            ++k;
            while (k < rtf.size() && rtf[k].isDigit()) ++k;
            getal = rtf.mid(j, k - j).toInt(&heeftGetal);
        }
        if (k < rtf.size() && rtf[k] == QLatin1Char(' ')) ++k;
        if (m_overslaan > 0) {
            // A control word in the place of a fallback character counts as one.
            --m_overslaan;
            return k;
        }
        Spoel();
        Woord(woord, heeftGetal, getal);
        m_sterGroep = false;
        return k;
    }

    // A byte of the text in the code page of the moment.
    QString Teken(unsigned char byte)
    {
        const int cp = m_staat.codepagina ? m_staat.codepagina : m_codepagina;
        if (cp != 1252) {
            auto d = m_decoders.find(cp);
            if (d == m_decoders.end()) d = m_decoders.emplace(cp, MaakDecoder(cp)).first;
            if (d->second.isValid()) return d->second.decode(QByteArrayView(reinterpret_cast<const char*>(&byte), 1));
        }
        return QString(QChar(ib::Cp1252NaarUnicode(byte)));
    }

    void NietGetekend(const QString& wat)
    {
        if (!m_doc.nietGetekend.contains(wat)) m_doc.nietGetekend << wat;
    }

    void ZetTab(int twips)
    {
        // Tab positions are laid out in pixels of 96 per inch, which the
        // layout scales to the device: 15 twips to such a pixel.
        m_staat.paragraaf.tabs.append(QTextOption::Tab(twips / 15.0, m_staat.volgendeTab));
        m_staat.volgendeTab = QTextOption::LeftTab;
    }

    // Gives the cursor's paragraph the paragraph properties of the moment.
    // Paragraphs with the same properties share one format, made once: a
    // long list of tab stops is then neither copied nor compared per
    // paragraph.
    void ZetParagraafOpmaak(QTextCursor& c)
    {
        const TParagraaf& p = m_staat.paragraaf;
        if (!m_paragraafOpmaakGemaakt || !(m_paragraaf == p)) {
            m_paragraafOpmaak = QTextBlockFormat();
            if (p.uitlijning != Qt::AlignLeft) m_paragraafOpmaak.setAlignment(p.uitlijning);
            if (!p.tabs.isEmpty()) ZetRtfTabStops(m_paragraafOpmaak, p.tabs, qMax(m_doc.papierB, m_doc.papierH));
            // Spacing in pixels of 96 per inch, as the tab stops.
            if (p.voor) m_paragraafOpmaak.setTopMargin(p.voor / 15.0);
            if (p.na) m_paragraafOpmaak.setBottomMargin(p.na / 15.0);
            if (p.regel > 0 && p.regelMaal)
                m_paragraafOpmaak.setLineHeight(p.regel * 100.0 / 240, QTextBlockFormat::ProportionalHeight);
            else if (p.regel > 0) m_paragraafOpmaak.setLineHeight(p.regel / 15.0, QTextBlockFormat::MinimumHeight);
            else if (p.regel < 0) m_paragraafOpmaak.setLineHeight(-p.regel / 15.0, QTextBlockFormat::FixedHeight);
            if (!p.rand.isEmpty()) ZetRtfOnderrand(m_paragraafOpmaak, p.rand);
            m_paragraafOpmaakGemaakt = true;
        }
        // The list itself is kept, shared: the next paragraph with the same
        // list is recognised without comparing it.
        m_paragraaf = p;
        if (c.blockFormat().pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore) {
            QTextBlockFormat f = m_paragraafOpmaak;
            f.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
            c.setBlockFormat(f);
        } else {
            c.setBlockFormat(m_paragraafOpmaak);
        }
    }

    // A page break before the paragraph of the text now being read, or none.
    void ZetPaginaEinde(bool aan)
    {
        QTextBlockFormat f = m_cursor.blockFormat();
        f.setPageBreakPolicy(aan ? QTextFormat::PageBreak_AlwaysBefore : QTextFormat::PageBreak_Auto);
        m_cursor.setBlockFormat(f);
    }

    void SluitParagraaf()
    {
        QTextCursor& c = Cursor();
        ZetParagraafOpmaak(c);
        c.insertBlock(QTextBlockFormat(), m_staat.teken);
    }

    void Woord(const QString& w, bool heeftGetal, int n)
    {
        const bool aan = !heeftGetal || n != 0;
        TGroepStaat& s = m_staat;
        if (m_sterGroep && w != QLatin1String("fldinst")) {
            s.bestemming = TBestemming::Overslaan;
            return;
        }
        if (w == QLatin1String("fonttbl")) s.bestemming = TBestemming::Lettertypen;
        else if (w == QLatin1String("colortbl")) s.bestemming = TBestemming::Kleuren;
        else if (w == QLatin1String("stylesheet") || w == QLatin1String("info")) s.bestemming = TBestemming::Overslaan;
        else if (w == QLatin1String("pict")) {
            s.bestemming = TBestemming::Overslaan;
            NietGetekend(kAfbeeldingen);
        } else if (w == QLatin1String("footer") || w == QLatin1String("footerl") || w == QLatin1String("footerr") ||
                   w == QLatin1String("footerf")) {
            s.bestemming = TBestemming::Overslaan;
            NietGetekend(kVoettekst);
        } else if (w == QLatin1String("footnote")) {
            s.bestemming = TBestemming::Overslaan;
            NietGetekend(kVoetnoten);
        } else if (w == QLatin1String("headerf") || w == QLatin1String("headerl")) {
            s.bestemming = TBestemming::Overslaan;
            (w == QLatin1String("headerf") ? m_kopEerstePagina : m_kopLinks) = true;
        } else if (w == QLatin1String("facingp")) m_linksEnRechts = aan;
        else if (w == QLatin1String("ansicpg") && heeftGetal) m_codepagina = n;
        else if (w == QLatin1String("fcharset") && s.bestemming == TBestemming::Lettertypen)
            m_lettertypeCodepagina[m_lettertypeNummer] = CodepaginaVanTekenset(n);
        else if ((w == QLatin1String("header") || w == QLatin1String("headerr")) && m_secties > 0 &&
                 s.bestemming != TBestemming::Overslaan) {
            // A later section's own header: the drawing has one header for all pages.
            s.bestemming = TBestemming::Overslaan;
            NietGetekend(kKopVolgendeSectie);
        } else if (w == QLatin1String("header") || w == QLatin1String("headerr")) {
            if (!m_doc.kop) {
                m_doc.kop = std::make_unique<QTextDocument>();
                m_doc.kop->setUndoRedoEnabled(false);  // as the text: reading is nothing to undo
                m_kopCursor = QTextCursor(m_doc.kop.get());
                m_kopCursor.beginEditBlock();
                s.bestemming = TBestemming::Kop;
                m_inKop = true;
            } else {
                s.bestemming = TBestemming::Overslaan;
            }
        } else if (w == QLatin1String("field") && s.bestemming != TBestemming::Overslaan) {
            m_veldDiepte = m_stapel.size();
            m_veldResultaat = false;
            m_veldIsPagina = false;
        } else if (w == QLatin1String("fldinst")) {
            s.bestemming = TBestemming::VeldInstructie;
            m_veldIsPagina = false;
            m_veldInstructie.clear();
        } else if (w == QLatin1String("fldrslt")) {
            s.bestemming = m_inKop ? TBestemming::Kop : TBestemming::VeldResultaat;
            s.paginaVeld = m_veldIsPagina;
            m_veldResultaat = true;
            if (m_veldIsPagina && m_inKop) Cursor().insertText(kRtfPaginaMerk, s.teken);
        } else if (w == QLatin1String("red") && s.bestemming == TBestemming::Kleuren) m_kleur.setRed(n);
        else if (w == QLatin1String("green") && s.bestemming == TBestemming::Kleuren) m_kleur.setGreen(n);
        else if (w == QLatin1String("blue") && s.bestemming == TBestemming::Kleuren) m_kleur.setBlue(n);
        else if (w == QLatin1String("f")) {
            if (s.bestemming == TBestemming::Lettertypen) {
                m_lettertypeNummer = n;
                m_lettertypeNaam.clear();
            } else if (m_lettertypen.contains(n)) {
                s.teken.setFontFamilies(Families(m_lettertypen.value(n)));
                s.codepagina = m_lettertypeCodepagina.value(n);
            }
        } else if (s.bestemming == TBestemming::Lettertypen || s.bestemming == TBestemming::Kleuren ||
                   s.bestemming == TBestemming::Overslaan || s.bestemming == TBestemming::VeldInstructie) {
            return;
        } else if (w == QLatin1String("par")) SluitParagraaf();
        else if (w == QLatin1String("line")) Tekst(QString(QChar(QChar::LineSeparator)));
        else if (w == QLatin1String("tab")) Tekst(QStringLiteral("\t"));
        else if (w == QLatin1String("sect") && !m_inKop) {
            // A new section begins a new paragraph, on a new page unless its
            // properties that follow say \sbknone.
            SluitParagraaf();
            ZetPaginaEinde(true);
            ++m_secties;
        } else if (w == QLatin1String("sbknone") && m_secties > 0 && !m_inKop) ZetPaginaEinde(false);
        else if (w == QLatin1String("trowd") || w == QLatin1String("cell") || w == QLatin1String("row") ||
                 w == QLatin1String("intbl") || w == QLatin1String("cellx"))
            NietGetekend(kTabellen);  // the cells would run together, without their columns and borders
        else if (w == QLatin1String("page")) {
            QTextBlockFormat f = Cursor().blockFormat();
            f.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
            Cursor().setBlockFormat(f);
        } else if (w == QLatin1String("pard")) {
            s.paragraaf = TParagraaf();
            s.volgendeTab = QTextOption::LeftTab;
        } else if (w == QLatin1String("chpgn") && m_inKop) Cursor().insertText(kRtfPaginaMerk, s.teken);
        else if (w == QLatin1String("sb") && heeftGetal) s.paragraaf.voor = n;
        else if (w == QLatin1String("sa") && heeftGetal) s.paragraaf.na = n;
        else if (w == QLatin1String("sl") && heeftGetal) s.paragraaf.regel = n;
        else if (w == QLatin1String("slmult")) s.paragraaf.regelMaal = aan;
        else if (w.startsWith(QLatin1String("brdr")) || w == QLatin1String("brsp")) {
            // The bottom border's words, kept as they stand; other sides are not kept.
            if (w == QLatin1String("brdrb")) {
                s.paragraaf.randOnder = true;
                s.paragraaf.rand = QStringLiteral("\\brdrb");
            } else if (w == QLatin1String("brdrt") || w == QLatin1String("brdrl") || w == QLatin1String("brdrr")) {
                s.paragraaf.randOnder = false;
            } else if (s.paragraaf.randOnder) {
                s.paragraaf.rand += QLatin1Char('\\') + w + (heeftGetal ? QString::number(n) : QString());
            }
        } else if (w == QLatin1String("plain")) {
            const QStringList families = s.teken.fontFamilies().toStringList();
            s.teken = QTextCharFormat();
            s.teken.setFontFamilies(families);
            s.teken.setFontPointSize(12);
            s.verborgen = false;
        } else if (w == QLatin1String("v")) s.verborgen = aan;
        else if (w == QLatin1String("uc") && heeftGetal && n >= 0) s.uc = n;
        else if (w == QLatin1String("b")) s.teken.setFontWeight(aan ? QFont::Bold : QFont::Normal);
        else if (w == QLatin1String("i")) s.teken.setFontItalic(aan);
        else if (w == QLatin1String("ul")) s.teken.setFontUnderline(aan);
        else if (w == QLatin1String("ulnone")) s.teken.setFontUnderline(false);
        else if (w == QLatin1String("strike") || w == QLatin1String("striked")) s.teken.setFontStrikeOut(aan);
        else if (w == QLatin1String("fs") && heeftGetal && n > 0) s.teken.setFontPointSize(n / 2.0);
        else if (w == QLatin1String("cf") && heeftGetal) {
            if (n > 0 && n < m_kleuren.size()) s.teken.setForeground(m_kleuren.at(n));
            else s.teken.clearForeground();
        } else if ((w == QLatin1String("cb") || w == QLatin1String("highlight")) && heeftGetal) {
            if (n > 0 && n < m_kleuren.size()) s.teken.setBackground(m_kleuren.at(n));
            else s.teken.clearBackground();
        } else if (w == QLatin1String("tqr")) s.volgendeTab = QTextOption::RightTab;
        else if (w == QLatin1String("tqc")) s.volgendeTab = QTextOption::CenterTab;
        else if (w == QLatin1String("tx") && heeftGetal) ZetTab(n);
        else if (w == QLatin1String("u") && heeftGetal) {
            Tekst(QString(QChar(static_cast<char16_t>(n < 0 ? n + 65536 : n))));
            m_overslaan = s.uc;
        } else if (w == QLatin1String("ql") || w == QLatin1String("qc") || w == QLatin1String("qr") || w == QLatin1String("qj")) {
            s.paragraaf.uitlijning = w == QLatin1String("qc")   ? Qt::AlignHCenter
                                     : w == QLatin1String("qr") ? Qt::AlignRight
                                     : w == QLatin1String("qj") ? Qt::AlignJustify
                                                                : Qt::AlignLeft;
        } else if (w == QLatin1String("endash")) Tekst(QString(QChar(0x2013)));
        else if (w == QLatin1String("emdash")) Tekst(QString(QChar(0x2014)));
        else if (w == QLatin1String("bullet")) Tekst(QString(QChar(0x2022)));
        else if (w == QLatin1String("lquote")) Tekst(QString(QChar(0x2018)));
        else if (w == QLatin1String("rquote")) Tekst(QString(QChar(0x2019)));
        else if (w == QLatin1String("ldblquote")) Tekst(QString(QChar(0x201C)));
        else if (w == QLatin1String("rdblquote")) Tekst(QString(QChar(0x201D)));
        else if (w == QLatin1String("paperw") && n > 0) m_doc.papierB = n;
        else if (w == QLatin1String("paperh") && n > 0) m_doc.papierH = n;
        else if (w == QLatin1String("landscape")) m_doc.liggend = true;
        else if (w == QLatin1String("titlepg")) m_doc.kopNietOpEerstePagina = aan;
        else if (w == QLatin1String("margl")) m_doc.margL = n;
        else if (w == QLatin1String("margr")) m_doc.margR = n;
        else if (w == QLatin1String("margt")) m_doc.margT = n;
        else if (w == QLatin1String("margb")) m_doc.margB = n;
        else if (w == QLatin1String("deftab") && n > 0) m_doc.standaardTab = n;
        else if (w == QLatin1String("headery") && n > 0) m_doc.kopAfstand = n;
        else if (w == QLatin1String("object") || w == QLatin1String("shp") || w == QLatin1String("do"))
            NietGetekend(kAfbeeldingen);
    }

    TRtfDocument& m_doc;
    QTextCursor m_cursor;
    QTextCursor m_kopCursor;
    TGroepStaat m_staat;
    std::vector<TGroepStaat> m_stapel;
    QString m_tekst;
    bool m_inKop = false;
    bool m_sterGroep = false;
    bool m_veldIsPagina = false;
    QString m_veldInstructie;
    size_t m_veldDiepte = 0;  // the depth of the open field's group, 0 outside one
    bool m_veldResultaat = false;
    bool m_kopEerstePagina = false, m_kopLinks = false, m_linksEnRechts = false;
    int m_secties = 0;  // the section breaks (\sect) read
    int m_codepagina = 1252;  // \ansicpg
    QHash<int, int> m_lettertypeCodepagina;
    std::map<int, QStringDecoder> m_decoders;
    int m_overslaan = 0;
    // The format of the paragraphs with the properties of the moment.
    QTextBlockFormat m_paragraafOpmaak;
    TParagraaf m_paragraaf;
    bool m_paragraafOpmaakGemaakt = false;
    bool m_tekstGesloten = false;
    QHash<int, QString> m_lettertypen;
    int m_lettertypeNummer = 0;
    QString m_lettertypeNaam;
    QList<QColor> m_kleuren;  // index 0: the automatic colour
    QColor m_kleur{0, 0, 0};
};

}  // namespace

TRtfDocument LeesRtf(const QByteArray& rtf)
{
    TRtfDocument doc;
    doc.tekst->setDocumentMargin(0);
    doc.tekst->setDefaultFont(QFont(QtFamilie(QStringLiteral("Arial")), 10));
    // Read without undo steps: keeping one per insertion costs a quarter of
    // the reading time of a long letter, and loading is nothing to undo.
    doc.tekst->setUndoRedoEnabled(false);
    TRtfLezer(doc).Lees(ib::VanCp1252(rtf));
    doc.tekst->setUndoRedoEnabled(true);
    if (doc.standaardTab > 0) {
        QTextOption optie = doc.tekst->defaultTextOption();
        optie.setTabStopDistance(doc.standaardTab / 15.0);
        doc.tekst->setDefaultTextOption(optie);
    }
    if (doc.kop) {
        doc.kop->setUndoRedoEnabled(true);
        doc.kop->setDocumentMargin(0);
    }
    return doc;
}

namespace {

// Properties of a paragraph format beyond Qt's own.
constexpr int kAlleTabs = QTextFormat::UserProperty + 1;  // the whole list, when the layout has fewer
constexpr int kOnderrand = QTextFormat::UserProperty + 2;

// A list of tab stops no letter exceeds; a longer one is thinned for the layout.
constexpr qsizetype kGewoonAantalTabs = 64;

QList<QTextOption::Tab> TabsVoorOpmaak(const QList<QTextOption::Tab>& tabs, int papier)
{
    // A tab goes to the first stop of the list past the text before it: a
    // stop not after an earlier one is never reached, nor one beyond the
    // first stop past the paper.
    const double grens = papier / 15.0;
    const double afstand = tabs.size() > kGewoonAantalTabs ? grens / 256 : 0;
    QList<QTextOption::Tab> uit;
    for (const QTextOption::Tab& t : tabs) {
        if (!uit.isEmpty() && t.position <= uit.last().position + afstand) continue;
        uit << t;
        if (t.position >= grens) break;
    }
    return uit.size() == tabs.size() ? tabs : uit;
}

}  // namespace

QList<QTextOption::Tab> RtfTabStops(const QTextBlockFormat& opmaak)
{
    if (opmaak.hasProperty(kAlleTabs)) return opmaak.property(kAlleTabs).value<QList<QTextOption::Tab>>();
    return opmaak.tabPositions();
}

void ZetRtfTabStops(QTextBlockFormat& opmaak, const QList<QTextOption::Tab>& tabs, int papier)
{
    const QList<QTextOption::Tab> opmaakTabs = TabsVoorOpmaak(tabs, papier);
    opmaak.setTabPositions(opmaakTabs);
    if (opmaakTabs.size() != tabs.size()) opmaak.setProperty(kAlleTabs, QVariant::fromValue(tabs));
    else opmaak.clearProperty(kAlleTabs);
}

QString RtfOnderrand(const QTextBlockFormat& opmaak) { return opmaak.stringProperty(kOnderrand); }

void ZetRtfOnderrand(QTextBlockFormat& opmaak, const QString& rand)
{
    if (rand.isEmpty()) {
        opmaak.clearProperty(kOnderrand);
        opmaak.clearProperty(QTextFormat::BlockTrailingHorizontalRulerWidth);
        return;
    }
    opmaak.setProperty(kOnderrand, rand);
    // The editor shows the border as a rule under the paragraph.
    opmaak.setProperty(QTextFormat::BlockTrailingHorizontalRulerWidth, QTextLength(QTextLength::PercentageLength, 100));
}

bool IsLeesbareCodepagina(int codepagina) { return codepagina == 1252 || MaakDecoder(codepagina).isValid(); }

namespace {

// The control words the reader and the writer keep, and those that change
// neither the text nor its look. With "0" after the name a word passes only
// with the value 0 (or, with "1", only with 0 or 1); "=N" only with the value N.
const char* const kBewaardeWoorden[] = {
    // text and characters
    "par", "line", "tab", "page", "plain", "f", "fs", "b", "i", "ul", "ulnone", "strike", "striked", "cf", "cb",
    "highlight", "u", "uc", "endash", "emdash", "bullet", "lquote", "rquote", "ldblquote", "rdblquote",
    // paragraphs
    "pard", "ql", "qc", "qr", "qj", "tx", "tqr", "tqc", "sb", "sa", "sl", "slmult", "brdrb",
    // the document
    "rtf", "ansi", "ansicpg", "deff", "deftab", "paperw", "paperh", "margl", "margr", "margt", "margb", "landscape",
    "titlepg", "header", "headerr", "headery", "field", "fldinst", "fldrslt", "fonttbl", "colortbl",
};
const char* const kZonderGevolg[] = {
    // languages, scripts and their associated fonts
    "lang", "langfe", "langnp", "langfenp", "deflang", "deflangfe", "adeflang", "adeff", "noproof", "cgrid", "rtlch",
    "ltrch", "loch", "hich", "dbch", "af", "afs", "ab", "ai", "alang", "fcs", "ltrpar", "ltrsect", "ltrrow", "ltrmark",
    "themelang", "themelangfe", "themelangcs", "stshfdbch", "stshfloch", "stshfhich", "stshfbi", "nosupersub",
    // revision marks and styles (their properties stand on the text too)
    "insrsid", "charrsid", "pararsid", "sectrsid", "rsidroot", "s", "cs", "outlinelevel",
    // paragraph details without a visible effect here
    "nowidctlpar", "widctlpar", "wrapdefault", "aspalpha", "aspnum", "faauto", "adjustright", "nosnaplinegrid",
    // fields
    "fldlock", "flddirty", "fldedit",
    // the document's and the section's settings
    "viewkind", "viewscale", "viewzk", "viewbksp", "widowctrl", "ftnbj", "aenddoc", "aftnnar", "ftnnar", "hyphhotz",
    "trackmoves", "trackformatting", "donotembedsysfont", "relyonvml", "donotembedlingdata", "grfdocevents",
    "validatexml", "showplaceholdtext", "ignoremixedcontent", "saveinvalidxml", "showxmlerrors", "noxlattoyen",
    "expshrtn", "noultrlspc", "dntblnsbdb", "nospaceforul", "formshade", "horzdoc", "dgmargin", "dghspace", "dgvspace",
    "dghorigin", "dgvorigin", "dghshow", "dgvshow", "jexpand", "pgbrdrhead", "pgbrdrfoot", "splytwnine", "ftnlytwnine",
    "htmautsp", "nolnhtadjtbl", "useltbaln", "alntblind", "lytcalctblwd", "lyttblrtgr", "lnbrkrule", "nobrkwrptbl",
    "snaptogridincell", "allowfieldendsel", "wrppunct", "asianbrkrule", "newtblstyruls", "nogrowautofit",
    "usenormstyforlist", "noindnmbrts", "felnbrelev", "nocxsptable", "indrlsweleven", "noafcnsttbl", "afelev", "utinl",
    "hwelev", "spltpgpar", "notcvasp", "notbrkcnstfrctbl", "notvatxbx", "krnprsnet", "cachedcolbal", "nouicompat",
    "fet", "nofeaturethrottle", "ilfomacatclnup", "sectd", "sbknone", "endnhere", "sectlinegrid", "sectdefaultcl",
    "sftnbj", "footery", "colsx", "pgndec", "pgncont", "pgnrestart", "psz", "fromtext", "fromhtml",
};
// Words that pass with the value 0 only (1 for "cols", the one column; 1 for
// "pgnstarts", the first page number; 100 for "charscalex").
const struct {
    const char* woord;
    int waarde;
} kMetWaarde[] = {
    {"li", 0}, {"ri", 0}, {"fi", 0}, {"lin", 0}, {"rin", 0}, {"up", 0}, {"dn", 0}, {"v", 0}, {"itap", 0},
    {"expnd", 0}, {"expndtw", 0}, {"kerning", 0}, {"gutter", 0}, {"linex", 0}, {"sbauto", 0}, {"saauto", 0},
    {"chshdng", 0}, {"cols", 1}, {"pgnstarts", 1}, {"charscalex", 100},
};
// The words a bottom border is made of.
const char* const kRandWoorden[] = {"brdrs", "brdrth", "brdrdb", "brdrdot", "brdrdash", "brdrhair", "brdrw", "brsp"};
// Groups the reader passes over whole and whose words change nothing that
// is shown; of the others a picture in them still counts.
const char* const kOverslagenGroepen[] = {"fonttbl", "colortbl", "stylesheet", "info", "mmathPr", "latentstyles"};
const char* const kInhoudInGroep[] = {"pict", "object", "shp", "shpinst", "shptxt", "do", "footer", "footnote"};

template <size_t N>
bool InLijst(const char* const (&lijst)[N], const QByteArray& woord)
{
    for (const char* w : lijst)
        if (woord == w) return true;
    return false;
}

// The first word of a field instruction from `p`: past spaces, groups and
// control words of its formatting.
QByteArray VeldNaamVanaf(const QByteArray& rtf, qsizetype p)
{
    const qsizetype n = rtf.size();
    while (p < n) {
        if (rtf[p] == ' ' || rtf[p] == '{' || rtf[p] == '}' || rtf[p] == '\r' || rtf[p] == '\n') {
            ++p;
        } else if (rtf[p] == '\\' && p + 1 < n && std::isalpha(static_cast<unsigned char>(rtf[p + 1]))) {
            ++p;
            while (p < n && std::isalnum(static_cast<unsigned char>(rtf[p]))) ++p;
            if (p < n && rtf[p] == '-') ++p;
            while (p < n && std::isdigit(static_cast<unsigned char>(rtf[p]))) ++p;
        } else {
            break;
        }
    }
    qsizetype e = p;
    while (e < n && std::isalpha(static_cast<unsigned char>(rtf[e]))) ++e;
    return rtf.mid(p, e - p).toUpper();
}

}  // namespace

bool IsLeesbareRtf(const QByteArray& rtf)
{
    const qsizetype n = rtf.size();
    int diepte = 0;
    int kopDiepte = -1;        // the depth of the header group while inside it
    int overslaanDiepte = -1;  // the depth of a group passed over while inside it
    int koppen = 0;
    bool groepBegint = false;  // the next control word is the first of its group
    bool ster = false;         // after "\*": the group is ignorable
    bool randOnder = false;    // border words now belong to \brdrb
    for (qsizetype i = 0; i < n; ++i) {
        const char c = rtf[i];
        if (c == '{') {
            ++diepte;
            groepBegint = true;
            continue;
        }
        if (c == '}') {
            if (diepte == kopDiepte) kopDiepte = -1;
            if (diepte == overslaanDiepte) overslaanDiepte = -1;
            --diepte;
            groepBegint = false;
            continue;
        }
        if (c != '\\') {
            if (c != '\r' && c != '\n') groepBegint = false;
            continue;
        }
        qsizetype j = i + 1;
        while (j < n && ((rtf[j] >= 'a' && rtf[j] <= 'z') || (rtf[j] >= 'A' && rtf[j] <= 'Z'))) ++j;
        if (j == i + 1) {
            // A control symbol: "\*" marks an ignorable group, the others are text.
            if (j < n && rtf[j] == '*') ster = true;
            else groepBegint = false;
            ++i;
            continue;
        }
        const QByteArray woord = rtf.mid(i + 1, j - i - 1);
        qsizetype k = j;
        if (k < n && rtf[k] == '-') ++k;
        while (k < n && rtf[k] >= '0' && rtf[k] <= '9') ++k;
        const QByteArray getal = rtf.mid(j, k - j);
        const bool metGetal = !getal.isEmpty() && getal != "-";
        const long long waarde = metGetal ? getal.toLongLong() : 1;
        i = k - 1;
        const bool eerste = groepBegint;
        groepBegint = false;
        const bool negeerbaar = ster;
        ster = false;
        if (overslaanDiepte >= 0) {
            if (InLijst(kInhoudInGroep, woord)) return false;
            continue;
        }
        if (eerste && (negeerbaar || InLijst(kOverslagenGroepen, woord)) && woord != "fldinst") {
            if (InLijst(kInhoudInGroep, woord)) return false;
            overslaanDiepte = diepte;
            continue;
        }
        if (woord == "ansicpg" && !IsLeesbareCodepagina(static_cast<int>(waarde))) return false;
        if (woord == "fldinst") {
            if (kopDiepte < 0 || VeldNaamVanaf(rtf, k) != "PAGE") return false;
            overslaanDiepte = diepte;  // the instruction's text
            continue;
        }
        if (woord == "header" || woord == "headerr") {
            if (++koppen > 1) return false;
            kopDiepte = diepte;
            continue;
        }
        if (woord == "chpgn") {
            if (kopDiepte < 0) return false;
            continue;
        }
        if (woord == "pard") randOnder = false;
        if (woord == "brdrb") randOnder = true;
        if (InLijst(kRandWoorden, woord)) {
            if (!randOnder) return false;
            continue;
        }
        if (InLijst(kBewaardeWoorden, woord) || InLijst(kZonderGevolg, woord)) continue;
        bool metToegestaneWaarde = false;
        for (const auto& m : kMetWaarde)
            if (woord == m.woord) metToegestaneWaarde = metGetal && waarde == m.waarde;
        if (!metToegestaneWaarde) return false;
    }
    return true;
}

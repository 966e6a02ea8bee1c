#include "print/rtfweergave.h"

#include "foundation/cp1252.h"
#include "print/afdrukuitvoer.h"

#include <QColor>
#include <QFont>
#include <QHash>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <cctype>
#include <vector>

// The RTF reader: the subset of RTF the program shows, prints and edits;
// and the check which documents hold more than that.

const QString kRtfPaginaMerk = QStringLiteral("#PAGINA#");

namespace {

// Where the text of a group goes.
enum class TBestemming { Tekst, Kop, Overslaan, Lettertypen, Kleuren, VeldInstructie, VeldResultaat };

struct TGroepStaat {
    TBestemming bestemming = TBestemming::Tekst;
    QTextCharFormat teken;
    // The paragraph properties: they hold for every paragraph until \pard.
    QList<QTextOption::Tab> tabs;
    Qt::Alignment uitlijning = Qt::AlignLeft;
    QTextOption::TabType volgendeTab = QTextOption::LeftTab;
    bool paginaVeld = false;  // inside a field whose instruction is PAGE
    bool verborgen = false;   // hidden text (\v): not shown or printed
    int uc = 1;               // fallback characters after \uN (\ucN)
};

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
        m_staat.teken.setFontFamilies({QtFamilie(QStringLiteral("Arial"))});
        m_staat.teken.setFontPointSize(12);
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
                    Tekst(QString(c));
                }
                ++i;
            }
        }
        Spoel();
        // A text cut off before its closing brace: its last paragraph still
        // gets the properties.
        if (!m_tekstGesloten) ZetParagraafOpmaak(m_cursor);
    }

private:
    QTextCursor& Cursor() { return m_staat.bestemming == TBestemming::Kop || m_inKop ? m_kopCursor : m_cursor; }

    void SluitGroep()
    {
        if (m_stapel.empty()) return;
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
                if (ok) Tekst(QString(QChar(ib::Cp1252NaarUnicode(static_cast<unsigned char>(code)))));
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

    void ZetTab(int twips)
    {
        // Tab positions are laid out in pixels of 96 per inch, which the
        // layout scales to the device: 15 twips to such a pixel.
        m_staat.tabs.append(QTextOption::Tab(twips / 15.0, m_staat.volgendeTab));
        m_staat.volgendeTab = QTextOption::LeftTab;
    }

    // Gives the cursor's paragraph the paragraph properties of the moment.
    // Paragraphs with the same properties share one format, made once: a
    // long list of tab stops is then neither copied nor compared per
    // paragraph.
    void ZetParagraafOpmaak(QTextCursor& c)
    {
        const bool zelfde = m_paragraafOpmaakGemaakt && m_paragraafUitlijning == m_staat.uitlijning &&
                            (m_paragraafTabs.isSharedWith(m_staat.tabs) || m_paragraafTabs == m_staat.tabs);
        if (!zelfde) {
            m_paragraafOpmaak = QTextBlockFormat();
            if (m_staat.uitlijning != Qt::AlignLeft) m_paragraafOpmaak.setAlignment(m_staat.uitlijning);
            if (!m_staat.tabs.isEmpty()) m_paragraafOpmaak.setTabPositions(m_staat.tabs);
            m_paragraafUitlijning = m_staat.uitlijning;
            m_paragraafOpmaakGemaakt = true;
        }
        // The list itself is kept, shared: the next paragraph with the same
        // list is recognised without comparing it.
        m_paragraafTabs = m_staat.tabs;
        if (c.blockFormat().pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore) {
            QTextBlockFormat f = m_paragraafOpmaak;
            f.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
            c.setBlockFormat(f);
        } else {
            c.setBlockFormat(m_paragraafOpmaak);
        }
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
        else if (w == QLatin1String("stylesheet") || w == QLatin1String("info") || w == QLatin1String("pict") ||
                 w == QLatin1String("footer") || w == QLatin1String("footerl") || w == QLatin1String("footerr") ||
                 w == QLatin1String("footerf") || w == QLatin1String("footnote") || w == QLatin1String("headerl") ||
                 w == QLatin1String("headerf"))
            s.bestemming = TBestemming::Overslaan;
        else if (w == QLatin1String("header") || w == QLatin1String("headerr")) {
            if (!m_doc.kop) {
                m_doc.kop = std::make_unique<QTextDocument>();
                m_kopCursor = QTextCursor(m_doc.kop.get());
                s.bestemming = TBestemming::Kop;
                m_inKop = true;
            } else {
                s.bestemming = TBestemming::Overslaan;
            }
        } else if (w == QLatin1String("fldinst")) {
            s.bestemming = TBestemming::VeldInstructie;
            m_veldIsPagina = false;
            m_veldInstructie.clear();
        } else if (w == QLatin1String("fldrslt")) {
            s.bestemming = m_inKop ? TBestemming::Kop : TBestemming::VeldResultaat;
            s.paginaVeld = m_veldIsPagina;
            if (m_veldIsPagina && m_inKop) Cursor().insertText(kRtfPaginaMerk, s.teken);
        } else if (w == QLatin1String("red") && s.bestemming == TBestemming::Kleuren) m_kleur.setRed(n);
        else if (w == QLatin1String("green") && s.bestemming == TBestemming::Kleuren) m_kleur.setGreen(n);
        else if (w == QLatin1String("blue") && s.bestemming == TBestemming::Kleuren) m_kleur.setBlue(n);
        else if (w == QLatin1String("f")) {
            if (s.bestemming == TBestemming::Lettertypen) {
                m_lettertypeNummer = n;
                m_lettertypeNaam.clear();
            } else if (m_lettertypen.contains(n)) {
                s.teken.setFontFamilies({QtFamilie(m_lettertypen.value(n))});
            }
        } else if (s.bestemming == TBestemming::Lettertypen || s.bestemming == TBestemming::Kleuren ||
                   s.bestemming == TBestemming::Overslaan || s.bestemming == TBestemming::VeldInstructie) {
            return;
        } else if (w == QLatin1String("par")) SluitParagraaf();
        else if (w == QLatin1String("line")) Tekst(QString(QChar(QChar::LineSeparator)));
        else if (w == QLatin1String("tab")) Tekst(QStringLiteral("\t"));
        else if (w == QLatin1String("page")) {
            QTextBlockFormat f = Cursor().blockFormat();
            f.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
            Cursor().setBlockFormat(f);
        } else if (w == QLatin1String("pard")) {
            s.tabs.clear();
            s.uitlijning = Qt::AlignLeft;
            s.volgendeTab = QTextOption::LeftTab;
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
        else if ((w == QLatin1String("cb") || w == QLatin1String("highlight")) && heeftGetal) {
            if (n > 0 && n < m_kleuren.size()) s.teken.setBackground(m_kleuren.at(n));
            else s.teken.clearBackground();
        } else if (w == QLatin1String("tqr")) s.volgendeTab = QTextOption::RightTab;
        else if (w == QLatin1String("tqc")) s.volgendeTab = QTextOption::CenterTab;
        else if (w == QLatin1String("tx") && heeftGetal) ZetTab(n);
        else if (w == QLatin1String("u") && heeftGetal) {
            Tekst(QString(QChar(static_cast<char16_t>(n < 0 ? n + 65536 : n))));
            m_overslaan = s.uc;
        } else if (w == QLatin1String("ql") || w == QLatin1String("qc") || w == QLatin1String("qr") || w == QLatin1String("qj")) {
            s.uitlijning = w == QLatin1String("qc")   ? Qt::AlignHCenter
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
    int m_overslaan = 0;
    // The format of the paragraphs with the properties of the moment.
    QTextBlockFormat m_paragraafOpmaak;
    QList<QTextOption::Tab> m_paragraafTabs;
    Qt::Alignment m_paragraafUitlijning = Qt::AlignLeft;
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
    if (doc.kop) doc.kop->setDocumentMargin(0);
    return doc;
}

bool IsLeesbareRtf(const QByteArray& rtf)
{
    // Control words whose content the reader drops or does not keep:
    // pictures, tables, objects, drawings, footers, footnotes, headers of
    // the first, left or right pages only (a first page without a header,
    // \titlepg, is kept), section breaks (a second
    // section's header goes with them), super- and subscript, hidden text;
    // with a value other than 0 also text colours and indents. Of the fields
    // only the page number in the header is kept; the reader makes any
    // other field (a date, a merge field, a hyperlink) fixed text. A second
    // header is not kept either.
    static const char* const altijd[] = {"pict",    "trowd",   "object",   "shp",     "do",      "footer",  "footerl",
                                         "footerr", "footerf", "footnote", "headerf", "headerl", "facingp", "sect",
                                         "super",   "sub",     "v"};
    static const char* const nietNul[] = {"cf", "li", "ri", "fi", "up", "dn", "lin", "rin"};
    const qsizetype n = rtf.size();
    int diepte = 0;
    int kopDiepte = -1;  // the depth of the header group while inside it
    int koppen = 0;
    for (qsizetype i = 0; i < n; ++i) {
        if (rtf[i] == '{') {
            ++diepte;
            continue;
        }
        if (rtf[i] == '}') {
            if (diepte == kopDiepte) kopDiepte = -1;
            --diepte;
            continue;
        }
        if (rtf[i] != '\\') continue;
        qsizetype j = i + 1;
        while (j < n && ((rtf[j] >= 'a' && rtf[j] <= 'z') || (rtf[j] >= 'A' && rtf[j] <= 'Z'))) ++j;
        if (j == i + 1) {
            ++i;  // a control symbol such as "\\" or "\{"
            continue;
        }
        const QByteArray woord = rtf.mid(i + 1, j - i - 1);
        qsizetype k = j;
        if (k < n && rtf[k] == '-') ++k;
        while (k < n && rtf[k] >= '0' && rtf[k] <= '9') ++k;
        const QByteArray getal = rtf.mid(j, k - j);
        const bool metGetal = !getal.isEmpty() && getal != "-";
        const bool nul = metGetal && getal.toLongLong() == 0;
        for (const char* w : altijd)
            if (woord == w && !nul) return false;
        for (const char* w : nietNul)
            if (woord == w && metGetal && !nul) return false;
        if (woord == "header" || woord == "headerr") {
            if (++koppen > 1) return false;
            kopDiepte = diepte;
        }
        if (woord == "fldinst") {
            // The instruction's first word, past spaces, groups and control
            // words of its formatting.
            qsizetype p = k;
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
            if (kopDiepte < 0 || rtf.mid(p, e - p).toUpper() != "PAGE") return false;
        }
        i = k - 1;
    }
    return true;
}

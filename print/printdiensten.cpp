/*
 * Sends text and PDF files to a printer through Qt and registers both routes as services.
 * PrintBestand picks the route by kind: text is split into lines for PrintStrings, a PDF is drawn
 * page by page as images. Both the text device and PrintPdf choose their printer through
 * KiesPrinter, whose ETavFout PrintBestand turns into false.
 */
#include "print/printdiensten.h"

#include "foundation/cp1252.h"
#include "foundation/programmas.h"
#include "foundation/tavfout.h"
#include "foundation/tekstuitvoer.h"
#include "print/afdrukstaat.h"
#include "print/afdrukuitvoer.h"

#include <QFile>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPainter>
#include <QPdfDocument>
#include <QPrinter>
#include <QPrinterInfo>
#include <QRegularExpression>

#include <memory>

namespace {

constexpr int kTekstSoort = 5;
constexpr int kPdfSoort = 7;

// The chosen printer, or the default printer when it is gone; raises when
// the computer has no printer.
void KiesPrinter(QPrinter& printer)
{
    // The cast also yields null when no application object exists, so a run without a GUI stops
    // here before printers are queried.
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        throw ETavFout(QStringLiteral("Er is geen printer beschikbaar."));
    const QStringList namen = QPrinterInfo::availablePrinterNames();
    if (namen.isEmpty()) throw ETavFout(QStringLiteral("Er is geen printer beschikbaar."));
    const QString gekozen = AfdrukStaat().PrinterNaam;
    const QString standaard = QPrinterInfo::defaultPrinterName();
    // With the chosen printer gone and no default set, a list of B and C gives B.
    printer.setPrinterName(namen.contains(gekozen) ? gekozen : standaard.isEmpty() ? namen.first() : standaard);
}

// Open must come first: it starts the painter and sets the line metrics. m_y is the top of the
// next line in printer pixels.
class TPrinterTekstApparaat : public TTekstPrinter {
public:
    void Open(const QString& lettertype, int grootte) override
    {
        KiesPrinter(m_printer);
        if (!m_painter.begin(&m_printer)) throw ETavFout(QStringLiteral("De printer kan niet beginnen met afdrukken."));
        QFont font(QtFamilie(lettertype));
        font.setPointSize(grootte);
        font.setStyleHint(QFont::Monospace);
        m_painter.setFont(font);
        // Measured against the printer, because screen metrics would give the wrong line height at
        // its resolution.
        const QFontMetricsF fm(font, &m_printer);
        m_regelhoogte = fm.lineSpacing();
        m_stijging = fm.ascent();
        m_y = 0;
    }
    void SchrijfRegel(const QString& regel) override
    {
        if (regel == QString(QChar(12))) {
            NieuwePagina();
            return;
        }
        // At height 1000 and line height 300, lines start at 0, 300 and 600; a fourth would end at
        // 1200, so it opens a new page.
        if (m_y + m_regelhoogte > m_printer.pageLayout().paintRectPixels(m_printer.resolution()).height()) NieuwePagina();
        m_painter.drawText(QPointF(0, m_y + m_stijging), regel);
        m_y += m_regelhoogte;
    }
    void Sluit() override
    {
        if (m_painter.isActive() && !m_painter.end())
            throw ETavFout(QStringLiteral("Het document is mogelijk niet (helemaal) afgedrukt."));
    }

private:
    void NieuwePagina()
    {
        if (!m_printer.newPage()) throw ETavFout(QStringLiteral("De printer kan geen nieuwe pagina beginnen."));
        m_y = 0;
    }
    // Declared before the painter, so it is destroyed after it and the painter never outlives its
    // device.
    QPrinter m_printer{QPrinter::HighResolution};
    QPainter m_painter;
    double m_y = 0, m_regelhoogte = 0, m_stijging = 0;
};

bool PrintPdf(const QString& bestand)
{
    QPdfDocument document;
    if (document.load(bestand) != QPdfDocument::Error::None || document.pageCount() == 0) return false;
    QPrinter printer(QPrinter::HighResolution);
    KiesPrinter(printer);
    printer.setDocName(bestand);
    QPainter painter;
    if (!painter.begin(&printer)) return false;
    const QRect vlak = printer.pageLayout().paintRectPixels(printer.resolution());
    for (int p = 0; p < document.pageCount(); ++p) {
        if (p > 0 && !printer.newPage()) break;
        // 300 dots per inch keeps a page image small enough for memory.
        const QSizeF punten = document.pagePointSize(p);
        // PDF points are 72 per inch: a 595 by 842 page becomes 2479 by 3508 pixels.
        QSize pixels = (punten * 300.0 / 72.0).toSize();
        QImage beeld = document.render(p, pixels);
        if (beeld.isNull()) continue;
        // A 2000 by 3000 image in a 4000 by 4500 area grows by 1.5, the smaller ratio, to 3000 by
        // 4500.
        const QSize doel = beeld.size().scaled(vlak.size(), Qt::KeepAspectRatio);
        painter.drawImage(QRect(QPoint(0, 0), doel), beeld);
    }
    return painter.end();
}

}  // namespace

bool PrintBestand(const QString& bestand, int soort)
{
    try {
        if (soort == kTekstSoort) {
            QFile f(bestand);
            if (!f.open(QIODevice::ReadOnly)) return false;
            // The pair comes first, or a Windows line end would count as two.
            static const QRegularExpression regeleinde(QStringLiteral("\r\n|\r|\n"));
            QStringList regels = ib::VanCp1252(f.readAll()).split(regeleinde);
            // A closing line end leaves one empty last element, which would print as an extra
            // line.
            if (!regels.isEmpty() && regels.last().isEmpty()) regels.removeLast();
            return PrintStrings(regels);
        }
        if (soort == kPdfSoort) return PrintPdf(bestand);
    } catch (const ETavFout&) {
        return false;
    }
    return false;
}

void RegistreerPrintDiensten()
{
    RegistreerTekstPrinter([] { return std::make_unique<TPrinterTekstApparaat>(); });
    RegistreerBestandPrinter(&PrintBestand);
}

/*
 * Fills the shared service records for the editor, the XML labels and the document display with
 * callbacks that open the viewer windows or look up a label. The main form is asked for when a
 * callback runs, so each window gets the form and preferences of that moment.
 */
#include "app/viewerregistratie.h"

#include "print/afdrukkeuze.h"
#include "print/pdfreaderdialog.h"
#include "print/rtfviewform.h"
#include "print/xmlboom.h"
#include "print/xmlviewerform.h"
#include "shell/tavhoofdform.h"
#include "shell/voorkeuren.h"
#include "workflow/documentweergave.h"
#include "workflow/showediform.h"
#include "xbrl/begrippentabel.h"

#include <QHash>

namespace {

// The first concept row of each element name, looked up once.
QString ConceptLabel(const QString& naam)
{
    static const QHash<QString, int> rijen = [] {
        QHash<QString, int> h;
        for (const TXbrlRecord& r : xbrldata::Begrippentabel) {
            const QString n = QString::fromLatin1(r.Naam);
            // QHash::insert replaces an existing value, so without this test the last row of a
            // repeated name would win.
            if (!h.contains(n)) h.insert(n, r.Id);
        }
        return h;
    }();
    const auto it = rijen.constFind(naam);
    // An unknown name gives an empty string.
    return it == rijen.cend() ? QString() : BegripLabel(*it);
}

}  // namespace

void RegistreerViewers()
{
    EditorDiensten().openEditor = [](int soort) {
        // Without a main form the word processor flag is passed as false.
        const TTavHoofdForm* hoofd = HoofdForm();
        OpenEditorVenster(soort, hoofd && hoofd->HuidigeVoorkeuren().GebruikWord);
    };
    EditorDiensten().toonPdf = [](const QString& pdf, const QString& titel) {
        TPDFReaderDlg venster(HoofdForm());
        if (venster.LaadBestand(pdf, titel)) venster.exec();
    };
    XmlLabelDiensten().conceptLabel = &ConceptLabel;
    TDocumentWeergaveDiensten& d = DocumentWeergaveDiensten();
    d.toonXml = &ToonXmlVenster;
    d.toonEdi = &ToonEdiVenster;
    d.toonRtf = [] { OpenEditorVenster(3, false); };
}

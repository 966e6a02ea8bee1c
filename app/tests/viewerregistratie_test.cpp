#include "app/viewerregistratie.h"
#include "print/afdrukkeuze.h"
#include "print/xmlboom.h"
#include "workflow/documentweergave.h"
#include "xbrl/begrippentabel.h"

#include <gtest/gtest.h>

namespace {

// The editor, the viewers and the taxonomy labels are in place after start-up.
TEST(ViewerRegistratie, EditorViewersEnLabels)
{
    RegistreerViewers();
    EXPECT_TRUE(EditorDiensten().openEditor);
    const TDocumentWeergaveDiensten& d = DocumentWeergaveDiensten();
    EXPECT_TRUE(d.toonXml && d.toonEdi && d.toonRtf);
    const TXbrlRecord& rij = Begrip(xbrldata::EersteBegripId);
    EXPECT_EQ(ElementOmschrijving(QString::fromLatin1(rij.Naam)), BegripLabel(rij.Id));
    EXPECT_EQ(ElementOmschrijving(QStringLiteral("xbrli:entity")), QStringLiteral("entiteit"));
}

}  // namespace

/*
 * Explains the e-mail alert and the online update check and opens their web pages in the browser.
 * RegistreerUpdateActies ties the menu actions to this code; each action reads the current values
 * from the main window's settings, builds a dialog on its own copy of them, selects a page and
 * runs it modally. The first-release notice is a separate dialog that can record that the user
 * does not want to see it again. Addresses are opened through one helper, which reports a failure
 * to the user.
 */
#include "shell/updatedialog.h"

#include "foundation/errormessage.h"
#include "foundation/programmas.h"
#include "shell/hoofdacties.h"
#include "shell/orvhoofdform.h"
#include "shell/tavhoofdform.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace {

// The explanatory texts; "~01" becomes the product name, "~02" the year
// the service ends.
const char* kEmailAlertTekst =
    "<p><b>Wilt u via e-mail op de hoogte worden gehouden van nieuws over ~01?</b></p>"
    "<p>Deze service is beschikbaar voor gebruikers van ~01 en eindigt in beginsel op 31-12-~02.</p>"
    "<p>Met de knop <i>E-mail alertservice</i> gaat u naar onze website, waar u zich kunt aan- of afmelden. "
    "U ontvangt dan een e-mail zodra er een nieuwe versie of belangrijk nieuws is.</p>";
// Holds no placeholders, which is why ToonPagina passes an empty product name with it.
const char* kUpdateTekst =
    "<p>Met de knop <i>Online updatecheck</i> start u uw browser. Op onze website wordt de versie die u gebruikt "
    "vergeleken met de nieuwste versie.</p>"
    "<ul><li>Is er een nieuwere versie, dan kunt u deze direct downloaden.</li>"
    "<li>Gebruikt u de nieuwste versie, dan krijgt u daarvan een bevestiging.</li></ul>";

// Returns true only when the address was handed over for opening. An address shorter than five
// characters is ignored without a message; a longer one that cannot be opened is shown to the
// user.
bool OpenAdres(const QString& adres)
{
    if (adres.size() < 5) return false;
    if (OpenDocument(adres)) return true;
    ToonMelding(QStringLiteral("Het adres kan niet worden geopend:\r\n") + adres, TMsgDlgType::mtInformation, mb::OK, 0);
    return false;
}

QLabel* Link(QWidget* ouder, const char* naam, const QString& adres)
{
    // The address comes from the settings, so it is escaped before it goes into the HTML. The
    // single %1 marker fills both the target and the visible text.
    auto* label = new QLabel(QStringLiteral("<a href=\"%1\">%1</a>").arg(adres.toHtmlEscaped()), ouder);
    label->setObjectName(QLatin1String(naam));
    label->setTextInteractionFlags(Qt::LinksAccessibleByMouse);
    // Opens the captured address, not the text the signal delivers, so the escaping above has no
    // influence on it. The label is the context object, which ends the connection together with
    // the label.
    QObject::connect(label, &QLabel::linkActivated, label, [adres] { OpenAdres(adres); });
    return label;
}

}  // namespace

TDlgUpdate::TDlgUpdate(const TTavUpdate& update, QWidget* eigenaar) : QDialog(eigenaar), m_update(update)
{
    setObjectName(QStringLiteral("DlgUpdate"));
    setWindowTitle(QStringLiteral("E-mail alertservice / Online updatecheck"));
    resize(520, 340);
    auto* indeling = new QVBoxLayout(this);
    Notebook1 = new QStackedWidget(this);
    Notebook1->setObjectName(QStringLiteral("Notebook1"));
    indeling->addWidget(Notebook1);
    // Builds one page and stores its widgets in the members passed by reference, so those pointers
    // are valid only after the call. The parent widgets own everything made here.
    const auto pagina = [this](QTextBrowser*& tekst, const char* tekstNaam, QPushButton*& knop, const char* knopNaam,
                               const char* knopTekst, QLabel*& link, const char* linkNaam, const char* sluitNaam) {
        auto* p = new QWidget(Notebook1);
        auto* v = new QVBoxLayout(p);
        tekst = new QTextBrowser(p);
        tekst->setObjectName(QLatin1String(tekstNaam));
        // The browser widget must not navigate by itself; a link in the text does nothing, and the
        // buttons and the label below it do the opening.
        tekst->setOpenLinks(false);
        v->addWidget(tekst, 1);
        auto* h = new QHBoxLayout;
        knop = new QPushButton(QString::fromUtf8(knopTekst), p);
        knop->setObjectName(QLatin1String(knopNaam));
        link = Link(p, linkNaam, m_update.GeefWebsite());
        auto* sluiten = new QPushButton(QStringLiteral("Sluiten"), p);
        sluiten->setObjectName(QLatin1String(sluitNaam));
        connect(sluiten, &QPushButton::clicked, this, &QDialog::accept);
        h->addWidget(knop);
        h->addWidget(link, 1);
        h->addWidget(sluiten);
        v->addLayout(h);
        Notebook1->addWidget(p);
    };
    // The order of these two calls fixes the page numbers: the e-mail alert becomes 0 and the
    // update check 1, as ToonPagina expects.
    pagina(reEmailAlert, "reEmailAlert", sbEmailAlert, "sbEmailAlert", "E-mail alertservice", lHomepage1, "lHomepage1",
           "sbTerug1");
    pagina(REUpdate, "REUpdate", sbCheckUpdate, "sbCheckUpdate", "Online updatecheck", lHomepage2, "lHomepage2", "sbTerug2");
    // Connected after the pages are built, because the button pointers are null until then. The
    // address is computed at the click, from the copy of the values this dialog keeps.
    connect(sbEmailAlert, &QPushButton::clicked, this, [this] { OpenAdres(m_update.EmailAlertAdres()); });
    connect(sbCheckUpdate, &QPushButton::clicked, this, [this] { OpenAdres(m_update.UpdateCheckAdres()); });
}

// The text is filled in on each call, just before the page becomes visible. A page that was never
// requested therefore stays empty, and the window title follows the page.
void TDlgUpdate::ToonPagina(int pagina)
{
    if (pagina == 0) {
        reEmailAlert->setHtml(VulInfoTekst(QString::fromUtf8(kEmailAlertTekst), m_update.ProductNaam));
        setWindowTitle(QStringLiteral("E-mail alertservice"));
    } else {
        REUpdate->setHtml(VulInfoTekst(QString::fromUtf8(kUpdateTekst), QString()));
        setWindowTitle(QStringLiteral("Online updatecheck"));
    }
    Notebook1->setCurrentIndex(pagina);
}

TdlgUpdateMelding::TdlgUpdateMelding(const QString& website, QWidget* eigenaar) : QDialog(eigenaar)
{
    setObjectName(QStringLiteral("dlgUpdateMelding"));
    setWindowTitle(QStringLiteral("Update informatie"));
    auto* v = new QVBoxLayout(this);
    // The sentence is cut into fixed lines, one label each, with the web site at the start of the
    // second.
    for (const QString& regel : {QStringLiteral("U heeft de eerste versie van dit programma. Mogelijk is op onze website"),
                                 website + QStringLiteral(" een nieuwere versie aanwezig."),
                                 QStringLiteral("U kunt dit controleren via de optie 'Online updatecheck'  van het "),
                                 QStringLiteral("menu Help in dit programma. ")})
        v->addWidget(new QLabel(regel, this));
    cbxMeldingWeergeven = new QCheckBox(QStringLiteral("Deze melding niet meer weergeven"), this);
    cbxMeldingWeergeven->setObjectName(QStringLiteral("cbxMeldingWeergeven"));
    btnAfsluiten = new QPushButton(QStringLiteral("Verder..."), this);
    btnAfsluiten->setObjectName(QStringLiteral("btnAfsluiten"));
    v->addWidget(cbxMeldingWeergeven);
    v->addWidget(btnAfsluiten, 0, Qt::AlignRight);
    // The choice is saved only through this button; closing the window in another way writes
    // nothing. Without a main window the dialog still closes, but the choice is not kept.
    connect(btnAfsluiten, &QPushButton::clicked, this, [this] {
        // "Deze melding niet meer weergeven": the program section remembers it.
        if (cbxMeldingWeergeven->isChecked())
            if (TTavHoofdForm* hoofd = HoofdForm())
                hoofd->SchrijfIniGetal(hoofd->ProgrammaSectie(), QStringLiteral("UpdateMelding"), 0);
        accept();
    });
}

// Read anew for each use, so a changed setting counts the next time a dialog opens. Without a main
// window the result keeps the defaults of TTavUpdate.
TTavUpdate HuidigeUpdate()
{
    TTavUpdate u;
    if (TTavHoofdForm* hoofd = HoofdForm()) {
        // The standard web site applies only as the fallback for this setting.
        u.Website = hoofd->LeesIniTekst(hoofd->ProgrammaSectie(), QStringLiteral("Website"), StandaardWebsite());
        u.Versie = hoofd->GeefVersie();
        u.ProductNaam = hoofd->GeefWeergaveNaam();
        // The edition's product code and module number, as the maker's site
        // knows them: settings of the program section, by default the
        // program's own code and module 2.
        u.ProdIDStr = hoofd->LeesIniTekst(hoofd->ProgrammaSectie(), QStringLiteral("ProdIDStr"), hoofd->ProgrammaSectie())
                          .trimmed();
        u.ModuleID = hoofd->LeesIniGetal(hoofd->ProgrammaSectie(), QStringLiteral("ModuleID"), 2);
    }
    return u;
}

void RegistreerUpdateActies()
{
    // Returns a handler for one page number, so both menu actions share the same steps. The number
    // is captured by value because the handler outlives this call.
    const auto toon = [](int pagina) {
        return [pagina](TTavHoofdForm* hoofd) {
            const TTavUpdate update = HuidigeUpdate();
            // Tested before the dialog is built, so a disabled component makes the menu action do
            // nothing.
            if (!update.Enabled) return;
            TDlgUpdate venster(update, hoofd);
            venster.ToonPagina(pagina);
            venster.exec();
        };
    };
    // The one-time notice at the start of the program's first release.
    RegistreerUpdateMelding([](QWidget* eigenaar) {
        // The dialog only needs the web site, which it copies into its label text.
        TdlgUpdateMelding melding(HuidigeUpdate().GeefWebsite(), eigenaar);
        melding.exec();
    });
    RegistreerActieWerk(QStringLiteral("axEmailAlertService"), toon(0));
    RegistreerActieWerk(QStringLiteral("axOnlineUpdateCheck"), toon(1));
    // Opens the address directly, without a dialog. The setting in the program section comes
    // first; the fixed address serves when it is absent or there is no main window.
    RegistreerActieWerk(QStringLiteral("axWWWQuorvix"), [](TTavHoofdForm* hoofd) {
        const QString standaard = QStringLiteral("https://www.quorvix.nl");
        OpenAdres(hoofd ? hoofd->LeesIniTekst(hoofd->ProgrammaSectie(), QStringLiteral("Kennisbank"), standaard) : standaard);
    });
}

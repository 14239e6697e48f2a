/*
 * Builds the about box and the Internet resources window of the Tools menu, plus the helpers
 * behind their buttons. The TDlgInfo constructor lays out every page, fills the scrolling credits
 * and starts their timer. The folder, settings and system labels are filled only on the first
 * show, in FormShow. The support actions (clipboard, log, zip) read those labels back through
 * ListerInformations, so they depend on FormShow having run first. For the support zip, each
 * settings file is copied with its secrets blanked into a temporary folder, the copies are zipped,
 * and then the folder is removed.
 */
#include "shell/apropos.h"

#include "foundation/associationfichier.h"
#include "foundation/dossiers.h"
#include "foundation/erreurs.h"
#include "foundation/fichieratomique.h"
#include "foundation/fichiers.h"
#include "foundation/journal.h"
#include "foundation/messages.h"
#include "foundation/raisonsysteme.h"
#include "foundation/textes.h"
#include "foundation/ui/executeurmodal.h"
#include "foundation/ui/gardeslot.h"
#include "foundation/ui/textesui.h"
#include "foundation/ui/vizozuvivorivod.h"
#include "shell/archivezip.h"
#include "shell/credits.h"
#include "shell/envoimail.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QLocale>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QScrollBar>
#include <QStandardPaths>
#include <QTextEdit>
#include <QTimer>
#include <QTreeWidget>
#include <QUrl>
#include <QVBoxLayout>

#include <cerrno>
#include <unistd.h>

namespace {

// The web and mail addresses of the two windows.
const QString SiteFabricant = QStringLiteral("https://www.lemaroz.example/");
const QString SiteDistributeur = QStringLiteral("https://www.faldren.example/");
const QString DocumentationPDF = QStringLiteral("https://www.lemaroz.example/documentation/dravolin.pdf");
const QString MailDistributeur = QStringLiteral("support@faldren.example");
const QString NomDistributeur = QStringLiteral("Faldren");

// Labels are made selectable so the user can copy a path or a version with the mouse. The parent
// widget takes ownership through Qt parenting.
QLabel* NouveauLabel(QWidget* parent, const QString& nom, const QString& texte = QString())
{
    auto* l = new QLabel(texte, parent);
    l->setObjectName(nom);
    l->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return l;
}

QPushButton* NouveauBouton(QWidget* parent, const QString& nom, const QString& texte)
{
    auto* b = new QPushButton(texte, parent);
    b->setObjectName(nom);
    return b;
}

// Turns the path into a file URL and hands it to ServiceOuvrirUrl. Nothing here checks that the
// folder exists.
void OuvrirDossierBureau(const QString& dossier)
{
    ServiceOuvrirUrl().Appeler(QUrl::fromLocalFile(dossier));
}

// The first non-empty value wins: USER, then LOGNAME, then the account name of the effective user
// id. A process started without USER in its environment therefore still gets a name from LOGNAME
// or the account.
QString NomUtilisateur()
{
    QString nom = qEnvironmentVariable("USER");
    if (nom.isEmpty())
        nom = qEnvironmentVariable("LOGNAME");
    if (nom.isEmpty())
        nom = NomCompte(::geteuid());
    return nom;
}

// Each section is a banner line followed by its values and closed by an empty line. The list is
// joined once into SP by the constructor; Label5Click can later append to it.
QStringList LignesCredits(const QString& nomPrg, const TVersionLogiciel& v)
{
    const QString vide;
    QStringList l;
    l << QStringLiteral(" -+-+-+- LOGICIEL -+-+-+- ") << nomPrg << TexteVersion(v)
      << QStringLiteral("Build: ") + VersionFichierProgramme() << vide;
    l << QStringLiteral(" -+-+-+- SOCIETE -+-+-+- ") << NomDistributeur << SiteDistributeur << MailDistributeur << vide;
    l << QStringLiteral(" -+-+-+- AUTEUR -+-+-+- ") << TexteAuteur() << SiteFabricant << vide;
    l << QStringLiteral(" -+-+-+- Collaborateurs [ Contributors ] -+-+-+- ") << CreditsContributeurs << vide;
    l << QStringLiteral(" -+-+-+- SYSTEME [ SYSTEM ] -+-+-+- ")
      << QStringLiteral("Version de Windows [ Windows Version ]: ") << TexteVersionWindows();
    // NomVersionWindows fills the record passed to it; only its Version field is used, shown
    // between parentheses after the version text.
    TWindowsVersion w;
    NomVersionWindows(w);
    l << QStringLiteral("(") + w.Version + QStringLiteral(")") << QStringLiteral("Processeur: [ Processor ] ")
      << NomProcesseur() << vide;
    l << QStringLiteral(" -+-+-+- Logiciels utilisés [ Software used ] -+-+-+- ") << QStringLiteral("Qt 6")
      << QStringLiteral("libcurl") << QStringLiteral("libzip") << QStringLiteral("libxlsxwriter") << vide;
    l << QStringLiteral("Nombre de lignes de code [ Number of lines of code ]") << nomPrg << vide;
    l << QStringLiteral("Le schmilblick avance...");
    return l;
}

/// The active document's file, when it has one: a document never saved has
/// a bare name, which would find a file of that name in the working folder.
bool DocumentPresent(const QString& ADocument)
{
    const QFileInfo info(ADocument);
    return !ADocument.isEmpty() && info.isAbsolute() && info.exists();
}

}  // namespace

// The order is the order of preference: BitBtn7Click starts the first one found on the search
// path. The first entry is the name shown when none is found.
const QStringList ProgrammesCapture = {
    QStringLiteral("gnome-screenshot"), QStringLiteral("spectacle"), QStringLiteral("xfce4-screenshooter"),
    QStringLiteral("flameshot"),        QStringLiteral("ksnip"),     QStringLiteral("scrot")};

// Works on bytes so nothing is re-encoded. Lines without '=' (sections, blank lines) pass through
// unchanged, and so does a trailing newline, because split leaves an empty last element that join
// restores.
void CopierIniSansSecrets(const QString& source, const QString& copie)
{
    const QByteArray texte = LireFichierEntier(source);
    // Line by line on the raw bytes, so the copy keeps the file's encoding and
    // line ends; only the value of a secret key changes.
    QList<QByteArray> lignes = texte.split('\n');
    for (QByteArray& ligne : lignes) {
        const qsizetype egal = ligne.indexOf('=');
        if (egal < 0)
            continue;
        // Only the text before the first '=' counts as the key, trimmed and lowercased, so a
        // commented-out line such as ";enc2=x" keeps its value.
        const QByteArray cle = ligne.left(egal).trimmed().toLower();
        // For example, "Enc2 = abc\r" gives the key "enc2" and becomes "Enc2 =\r". The key and its
        // spacing stay, the value goes, and a CR line end is kept.
        if (cle == "smtp2" || cle == "enc2" || cle == "enc3")
            ligne = ligne.left(egal + 1) + (ligne.endsWith('\r') ? QByteArray("\r") : QByteArray());
    }
    EcrireFichierAtomique(copie, lignes.join('\n'));
}

// Build order: header, tree and tab area, the two Editeur pages, Auteur, Information (credits),
// Avancé 1 and 2, the support page, the close button, then the credits text, the timer and Memo2.
// The labels that hold paths stay empty here until FormShow.
TDlgInfo::TDlgInfo(QWidget* owner, const QString& ANomPrg, const TVersionLogiciel& AVersion, int quoi)
    : QDialog(owner), FNomPrg(ANomPrg), FVersion(AVersion)
{
    setObjectName(QStringLiteral("DlgInfo"));
    setWindowTitle(QStringLiteral("Information"));
    auto* principal = new QVBoxLayout(this);

    auto* entete = new QWidget(this);
    auto* le = new QVBoxLayout(entete);
    // Label5 is created first but added after the other header labels. It gets no text interaction
    // and the dialog's event filter, so that a press on it is counted by Label5Click.
    Label5 = NouveauLabel(entete, QStringLiteral("Label5"));
    Label1 = NouveauLabel(entete, QStringLiteral("Label1"), ANomPrg);
    QFont gras = Label1->font();
    gras.setBold(true);
    // The program name is shown bold, six points larger than the label's default font.
    gras.setPointSize(gras.pointSize() + 6);
    Label1->setFont(gras);
    Label13 = NouveauLabel(entete, QStringLiteral("Label13"), TexteVersion(AVersion));
    // The word size is the build's own, not a fixed text.
    Lab36 = NouveauLabel(entete, QStringLiteral("Lab36"),
                         QStringLiteral("Build: ") + VersionFichierProgramme() + QStringLiteral(" [ Release/")
                             + QString::number(QT_POINTER_SIZE * 8) + QStringLiteral(" bits ]"));
    // This is the modification date of the running program's file in the short locale format, next
    // to its lowercased file name. It differs from the release date in Lab37b, which comes from
    // the version record.
    const QFileInfo prg(FichierProgramme());
    Lab37a = NouveauLabel(entete, QStringLiteral("Lab37a"),
                          QStringLiteral("Date de ") + prg.fileName().toLower() + QStringLiteral(": ")
                              + QLocale().toString(prg.lastModified().date(), QLocale::ShortFormat));
    Lab37b = NouveauLabel(entete, QStringLiteral("Lab37b"), QStringLiteral("Date de sortie: ") + AVersion.DateDeSortie);
    for (QLabel* l : {Label1, Label13, Lab36, Lab37a, Lab37b})
        le->addWidget(l);
    Label5->setText(TexteAuteur());
    Label5->setTextInteractionFlags(Qt::NoTextInteraction);
    le->addWidget(Label5);
    Label5->installEventFilter(this);
    principal->addWidget(entete);

    auto* corps = new QHBoxLayout;
    TV = new QTreeWidget(this);
    TV->setObjectName(QStringLiteral("TV"));
    TV->setHeaderHidden(true);
    TV->setFixedWidth(170);
    JPP = new VIzoZuviVorivod(this);
    JPP->setObjectName(QStringLiteral("JPP"));
    corps->addWidget(TV);
    corps->addWidget(JPP, 1);
    principal->addLayout(corps, 1);

    // "Editeur" pages: one per distributor, the other one hidden.
    for (int i = 0; i < 2; ++i) {
        auto* page = new QWidget;
        auto* lp = new QVBoxLayout(page);
        const bool faldren = i == 0;
        lp->addWidget(new QLabel(faldren ? QStringLiteral("Faldren") : QStringLiteral("Lemaroz"), page));
        lp->addWidget(new QLabel(faldren ? SiteDistributeur : SiteFabricant, page));
        auto* b = NouveauBouton(page, QStringLiteral("BtnSociete") + QString::number(i + 1),
                                faldren ? SiteDistributeur : SiteFabricant);
        // The address is captured by value, so the handler keeps its own copy after the loop
        // variable is gone.
        const QString adresse = faldren ? SiteDistributeur : SiteFabricant;
        connect(b, &QPushButton::clicked, this, Garde([adresse] { OuvrirLienInternet(adresse); }));
        if (i == 0)
            BtnSociete1 = b;
        lp->addWidget(b);
        lp->addStretch();
        JPP->addTab(page, QStringLiteral("Editeur"));
    }
    // Indexes 0 and 1 are the two pages just added, because they were the first tabs. The page
    // whose distributor matches AVersion.Editeur stays and the other is hidden, so exactly one
    // Editeur tab shows.
    JPP->setTabVisible(AVersion.Editeur == edFaldren ? 1 : 0, false);

    {
        auto* page = new QWidget;
        auto* lp = new QVBoxLayout(page);
        Label17 = NouveauLabel(page, QStringLiteral("Label17"));
        lp->addWidget(Label17);
        lp->addWidget(new QLabel(SiteFabricant, page));
        lp->addStretch();
        JPP->addTab(page, QStringLiteral("Auteur"));
    }
    {
        auto* page = new QWidget;
        auto* lp = new QVBoxLayout(page);
        // Pixel scrolling: a plain text edit would jump a whole line per tick.
        SP = new QTextEdit(page);
        SP->setObjectName(QStringLiteral("SP"));
        SP->setReadOnly(true);
        // The scroll bar is hidden because DefilerCredits drives it from the timer.
        SP->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        // The filter goes on the viewport because that is the widget that receives mouse presses
        // in a QTextEdit.
        SP->viewport()->installEventFilter(this);
        lp->addWidget(SP);
        JPP->addTab(page, QStringLiteral("Information"));
    }
    {
        auto* page = new QWidget;
        auto* g = new QGridLayout(page);
        int r = 0;
        // Puts a title, an optional value and an optional button into columns 0 to 2 of row r,
        // then moves r to the next row. A null value or button leaves its cell empty.
        auto ligne = [&](QLabel* titre, QLabel* valeur, QPushButton* bouton) {
            g->addWidget(titre, r, 0);
            if (valeur)
                g->addWidget(valeur, r, 1);
            if (bouton)
                g->addWidget(bouton, r, 2);
            ++r;
        };
        // Every "Explorer" button calls Button4Click with its own tag.
        auto explorer = [&](const QString& nom, int tag) {
            auto* b = NouveauBouton(page, nom, QStringLiteral("Explorer"));
            connect(b, &QPushButton::clicked, this, Garde([this, tag] { Button4Click(tag); }));
            return b;
        };
        // Tags 1 to 4 select which label's path Button4Click opens. This order must stay in step
        // with the cases of that switch.
        Button2 = explorer(QStringLiteral("Button2"), 1);
        Button3 = explorer(QStringLiteral("Button3"), 2);
        Button4 = explorer(QStringLiteral("Button4"), 3);
        Button5 = explorer(QStringLiteral("Button5"), 4);
        LabEXE = NouveauLabel(page, QStringLiteral("LabEXE"));
        LabBase1T = NouveauLabel(page, QStringLiteral("LabBase1T"), QStringLiteral("Fichiers programmes: "));
        LabBase1 = NouveauLabel(page, QStringLiteral("LabBase1"));
        LabBase2T = NouveauLabel(page, QStringLiteral("LabBase2T"), QStringLiteral("Données: "));
        LabBase2 = NouveauLabel(page, QStringLiteral("LabBase2"));
        LabIni1 = NouveauLabel(page, QStringLiteral("LabIni1"));
        LabIni2 = NouveauLabel(page, QStringLiteral("LabIni2"));
        LabIni3 = NouveauLabel(page, QStringLiteral("LabIni3"));
        Memo1 = new QPlainTextEdit(page);
        Memo1->setObjectName(QStringLiteral("Memo1"));
        Memo1->setReadOnly(true);
        LabWin1a = NouveauLabel(page, QStringLiteral("LabWin1a"));
        LabWin1b = NouveauLabel(page, QStringLiteral("LabWin1b"));
        LabWin1c = NouveauLabel(page, QStringLiteral("LabWin1c"));
        LabWin2 = NouveauLabel(page, QStringLiteral("LabWin2"));
        LabWin3 = NouveauLabel(page, QStringLiteral("LabWin3"));
        LabUser = NouveauLabel(page, QStringLiteral("LabUser"));
        Button1 = NouveauBouton(page, QStringLiteral("Button1"), QStringLiteral("Générer"));
        connect(Button1, &QPushButton::clicked, this, Garde([this] { Button1Click(); }));
        ligne(new QLabel(QStringLiteral("Programme: "), page), LabEXE, Button2);
        ligne(LabBase1T, LabBase1, Button3);
        ligne(LabBase2T, LabBase2, Button4);
        ligne(new QLabel(QStringLiteral("Fichiers INI du logiciel: "), page), LabIni1, Button5);
        ligne(new QLabel(QStringLiteral("Fichier ferolane.ini: "), page), LabIni2, nullptr);
        ligne(new QLabel(QStringLiteral("Fichier commun.ini: "), page), LabIni3, nullptr);
        // Memo1, the six system labels and the Générer button each take a row of their own after
        // the path rows. The memo and the labels span all three columns.
        g->addWidget(Memo1, r++, 0, 1, 3);
        for (QLabel* l : {LabWin1a, LabWin1b, LabWin1c, LabWin2, LabWin3, LabUser})
            g->addWidget(l, r++, 0, 1, 3);
        g->addWidget(Button1, r++, 2);
        JPP->addTab(page, QStringLiteral("Avancé 1"));
    }
    {
        auto* page = new QWidget;
        auto* lp = new QVBoxLayout(page);
        Memo2 = new QPlainTextEdit(page);
        Memo2->setObjectName(QStringLiteral("Memo2"));
        Memo2->setReadOnly(true);
        BitBtn8 = NouveauBouton(page, QStringLiteral("BitBtn8"), QStringLiteral("Copier dans le presse papier"));
        connect(BitBtn8, &QPushButton::clicked, this, Garde([this] {
                    Memo2->selectAll();
                    Memo2->copy();
                }));
        lp->addWidget(Memo2);
        lp->addWidget(BitBtn8);
        JPP->addTab(page, QStringLiteral("Avancé 2"));
    }
    {
        auto* page = new QWidget;
        auto* lp = new QVBoxLayout(page);
        BitBtn4 = NouveauBouton(page, QStringLiteral("BitBtn4"),
                                QStringLiteral("Copier les informations dans le presse papier"));
        BitBtn5 = NouveauBouton(page, QStringLiteral("BitBtn5"),
                                QStringLiteral("Créer un fichier ZIP à envoyer au SAV"));
        CBFichier = new QCheckBox(QStringLiteral("Inclure ce fichier dans le fichier ZIP"), page);
        CBFichier->setObjectName(QStringLiteral("CBFichier"));
        BitBtn6 = NouveauBouton(page, QStringLiteral("BitBtn6"), QStringLiteral("Ouvrir la documentation PDF"));
        BitBtn7 = NouveauBouton(page, QStringLiteral("BitBtn7"), QStringLiteral("Capture"));
        BitBtn9 = NouveauBouton(page, QStringLiteral("BitBtn9"),
                                QStringLiteral("Ouvrir le Journal avec les informations"));
        for (QWidget* w : std::initializer_list<QWidget*>{BitBtn4, BitBtn5, CBFichier, BitBtn6, BitBtn7, BitBtn9})
            lp->addWidget(w);
        lp->addStretch();
        connect(BitBtn4, &QPushButton::clicked, this, Garde([this] { CopierInformations(); }));
        connect(BitBtn5, &QPushButton::clicked, this, Garde([this] { CreerZipSAV(); }));
        connect(BitBtn6, &QPushButton::clicked, this, Garde([] { OuvrirLienInternet(DocumentationPDF); }));
        connect(BitBtn7, &QPushButton::clicked, this, Garde([this] { BitBtn7Click(); }));
        connect(BitBtn9, &QPushButton::clicked, this, Garde([this] { BitBtn9Click(); }));
        JPP->addTab(page, QStringLiteral("Informations SAV"));
    }
    auto* fermer = NouveauBouton(this, QStringLiteral("BitBtn1"), QStringLiteral("Fermer"));
    connect(fermer, &QPushButton::clicked, this, &QDialog::accept);
    principal->addWidget(fermer, 0, Qt::AlignRight);

    // The credits start scrolling as soon as the dialog exists, at one step every 20 ms. This
    // matches Scroll starting true, so SPMouseDown's first press slows the scrolling to 100 ms.
    SP->setPlainText(LignesCredits(ANomPrg, AVersion).join(u'\n'));
    TimerSP = new QTimer(this);
    TimerSP->setObjectName(QStringLiteral("TimerSP"));
    TimerSP->setInterval(20);
    connect(TimerSP, &QTimer::timeout, this, Garde([this] { DefilerCredits(); }));
    TimerSP->start();

    // AfficherOptionDossier fills the lines for the product kind bits `quoi`. FormShow later
    // appends its own block after them in Memo2.
    QStringList memo;
    AfficherOptionDossier(memo, quoi);
    Memo2->setPlainText(memo.join(u'\n'));
    resize(820, 560);
}

TDlgInfo::~TDlgInfo() = default;

void TDlgInfo::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // FMontre makes FormShow run only once, on the first show. Showing the dialog again would
    // otherwise append a second block to Memo2.
    if (!FMontre) {
        FMontre = true;
        FormShow();
    }
}

void TDlgInfo::FormShow()
{
    LabEXE->setText(FichierProgramme());
    LabBase1->setText(DossierRacineLogiciel());
    LabBase2->setText(DossierDonneesCommunes());
    LabIni1->setText(DossierFichiersIni(2));
    LabIni2->setText(DossierFichiersIni(0));
    const QString commun = NomFichierCommunIni();
    // If commun.ini exists but cannot be opened, Memo1 still shows, but empty. Its bytes are read
    // as Latin-1.
    if (QFileInfo::exists(commun)) {
        LabIni3->setText(commun);
        QFile f(commun);
        if (f.open(QIODevice::ReadOnly))
            Memo1->setPlainText(QString::fromLatin1(f.readAll()));
        Memo1->setVisible(true);
    } else {
        LabIni3->setText(QStringLiteral("Fichier absent"));
        Memo1->setVisible(false);
    }
    LabWin1a->setText(NomProduitWindows());
    LabWin1b->setText(TexteArchitectureSysteme());
    // The dialog's own screen is used, else the primary screen. With neither, the size is 0 x 0
    // and the dpi is 96.
    const QScreen* ecran = screen() ? screen() : QGuiApplication::primaryScreen();
    const QSize taille = ecran ? ecran->size() : QSize();
    const int dpi = ecran ? qRound(ecran->logicalDotsPerInch()) : 96;
    LabWin1c->setText(QStringLiteral("Ecran (pixels): ") + QString::number(taille.width()) + QStringLiteral("  x ")
                      + QString::number(taille.height()) + QStringLiteral(" pixels, Ecran (dpi): ")
                      + QString::number(dpi) + QStringLiteral("dpi"));
    LabWin2->setText(TexteVersionWindows());
    TWindowsVersion w;
    NomVersionWindows(w);
    LabWin3->setText(QStringLiteral("Détection CAO: ") + w.Version);
    LabUser->setText(
        NomUtilisateur() + QStringLiteral(" ( ")
        + (EstAdministrateur() ? QStringLiteral("Compte administrateur") : QStringLiteral("Compte non administrateur"))
        + QStringLiteral(" )"));
    Label17->setText(TexteAuteur());

    // The block opens with a line of ten '=' signs to set it apart from the AfficherOptionDossier
    // lines above it.
    QStringList m;
    m << QString(10, u'=');
    for (QLabel* l : {Label1, Label13, Lab36, Lab37a, Lab37b})
        m << l->text();
    m << QString() << QStringLiteral("Programme: ") + LabEXE->text() << LabBase1T->text() + LabBase1->text()
      << LabBase2T->text() + LabBase2->text() << QStringLiteral("Fichiers INI du logiciel: ") + LabIni1->text()
      << QStringLiteral("Fichier ferolane.ini: ") + LabIni2->text() << QString()
      << QStringLiteral("Fichier commun.ini: ") + LabIni3->text();
    // Memo1's lines are added only when FormShow left it visible, that is, when commun.ini exists.
    if (Memo1->isVisibleTo(this))
        m << Memo1->toPlainText().split(u'\n');
    m << QString() << QStringLiteral("Windows: ") << LabWin1a->text() << LabWin1b->text() << LabWin2->text()
      << LabWin3->text() << QStringLiteral("Utilisateur:") + LabUser->text();
    Memo2->appendPlainText(m.join(u'\n'));

    // A document never saved, or gone from disk, leaves the box disabled with its default text.
    // CreerZipSAV then leaves the document out.
    if (DocumentPresent(FichierDeTravail)) {
        CBFichier->setText(TexteEnLegende(QFileInfo(FichierDeTravail).fileName()) + QStringLiteral(": ")
                           + QStringLiteral("Inclure ce fichier dans le fichier ZIP"));
        CBFichier->setEnabled(true);
    } else {
        CBFichier->setEnabled(false);
    }
    // This runs last, after every tab has been added and one Editeur tab hidden.
    JPP->AvecTreeView(TV);
}

// The lines are read back from the labels, so before the first show only the header labels carry
// text. Unlike the FormShow block, there is no '=' line, and the screen line LabWin1c comes last.
void TDlgInfo::ListerInformations(QStringList& liste) const
{
    for (QLabel* l : {Label1, Label13, Lab36, Lab37a, Lab37b})
        liste << l->text();
    liste << QString() << QStringLiteral("Programme: ") + LabEXE->text() << LabBase1T->text() + LabBase1->text()
          << LabBase2T->text() + LabBase2->text() << QStringLiteral("Fichiers INI du logiciel: ") + LabIni1->text()
          << QStringLiteral("Fichier ferolane.ini: ") + LabIni2->text() << QString()
          << QStringLiteral("Fichier commun.ini: ") + LabIni3->text();
    if (!Memo1->isHidden())
        liste << Memo1->toPlainText().split(u'\n');
    liste << QString() << QStringLiteral("Windows") << LabWin1a->text() << LabWin1b->text() << LabWin2->text()
          << LabWin3->text() << QStringLiteral("Utilisateur:") + LabUser->text() << LabWin1c->text();
}

// Replaces the clipboard text with the support lines, then tells the user how to paste them.
void TDlgInfo::CopierInformations()
{
    QStringList l;
    ListerInformations(l);
    QGuiApplication::clipboard()->setText(l.join(u'\n'));
    AfficherMessageDlg(QStringLiteral("Coller maintenant les informations pour le SAV:\rMenu Edition/Coller ou CTRL+V "
                                      "dans tous les logiciels."),
                       mtInformation, mbOK);
}

void TDlgInfo::BitBtn9Click()
{
    QStringList l;
    ListerInformations(l);
    // The log is emptied first, so it holds only this header and the support lines, one log entry
    // per line.
    Journal.EffacerTout();
    Journal.SetEnTete(TSoft::DV, windowTitle(), QStringLiteral("Informations"));
    for (const QString& ligne : l)
        Journal.Texte(ligne);
    Journal.TerminerFin(true);
}

// Returns false when ZipperListeFichiers fails or when an exception is caught and warned about. On
// success FichierZIPIni holds the zip path, the user is told where the zip is, and that folder is
// opened.
bool TDlgInfo::CreerZipSAV()
{
    const QString nomZip = NomLogiciel(TSoft::DV) + QStringLiteral("_Personnalisation.zip");
    QString copies;
    // The copies are only the archive's material: they go whether it could
    // be made or not.
    const auto sansCopies = qScopeGuard([&copies] {
        if (!copies.isEmpty())
            QDir(copies).removeRecursively();
    });
    try {
        // Copies with the secrets blanked, in a private folder, under the
        // files' own names; the archive is made of the copies.
        copies = DossierTemporaire() + QStringLiteral("SAV/");
        // Old copies are removed first. A stale file there would make the exists check below skip
        // the real file and ship an old copy.
        QDir(copies).removeRecursively();
        // errno is cleared so that the reason reported is only one set by this mkpath call.
        errno = 0;
        if (!QDir().mkpath(copies)) {
            const int erreur = errno;
            throw EErreurFichier(copies, 0,
                                 QStringLiteral("Création du dossier impossible")
                                     + (erreur != 0 ? QStringLiteral(": ") + RaisonSysteme(erreur) : QString()));
        }
        // The copies folder is limited to its owner, since the copies sit in the shared temporary
        // area.
        QFile::setPermissions(copies, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        QStringList liste;
        QStringList vus;
        // DossierFichiersIni(2) comes first. When both calls give the same cleaned path, the vus
        // list keeps the folder from being read twice.
        for (const QString& dossier : {DossierFichiersIni(2), DossierFichiersIni(0)}) {
            if (vus.contains(QDir::cleanPath(dossier)))
                continue;
            vus << QDir::cleanPath(dossier);
            const QFileInfoList ini = QDir(dossier).entryInfoList({QStringLiteral("*.ini")}, QDir::Files, QDir::Name);
            for (const QFileInfo& fi : ini) {
                const QString copie = copies + fi.fileName();
                // When both folders hold a file of the same name, the copy from the first folder
                // wins and the second is left out of the zip.
                if (QFileInfo::exists(copie))
                    continue;
                CopierIniSansSecrets(fi.absoluteFilePath(), copie);
                liste << copie;
            }
        }
        // The document goes in as itself, not as a copy. It is checked again because it may have
        // gone since the dialog was shown.
        if (CBFichier->isEnabled() && CBFichier->isChecked() && DocumentPresent(FichierDeTravail))
            liste << FichierDeTravail;
        QString zip;
        if (!ZipperListeFichiers(nomZip, liste, zip))
            return false;
        FichierZIPIni = zip;
        // The folder is removed here already; the guard runs again on exit and then finds nothing
        // to remove.
        QDir(copies).removeRecursively();
    } catch (const std::exception& e) {
        AfficherMessageDlg(QStringLiteral("Erreur lors de la création du fichier ZIP: ") + nomZip + u'\r'
                               + RaisonErreur(e),
                           mtWarning, mbOK);
        return false;
    }
    const QString dossier = QFileInfo(FichierZIPIni).absolutePath();
    AfficherMessageDlg(QFileInfo(FichierZIPIni).fileName()
                           + QStringLiteral(": \rCe fichier ZIP est à envoyer au SAV, "
                                            "par mail.\r\rIl se trouve dans votre "
                                            "dossier temporaire: \r")
                           + dossier
                           + QStringLiteral(
                               "\r\rCe dossier va maintenant s'ouvrir dans le gestionnaire de fichiers du bureau."),
                       mtInformation, mbOK);
    OuvrirDossierBureau(dossier);
    return true;
}

void TDlgInfo::BitBtn7Click()
{
    // Each name is looked up on the search path. The first one found is started with no arguments
    // in the home folder, and the search stops there even when that start fails.
    for (const QString& p : ProgrammesCapture) {
        const QString chemin = QStandardPaths::findExecutable(p);
        if (chemin.isEmpty())
            continue;
        if (!ServiceDemarrerProgramme().Appeler(chemin, QStringList(), QDir::homePath()))
            AfficherMessageDlg(chemin + QStringLiteral(": ") + QStringLiteral("Ce programme ne peut pas démarrer"),
                               mtWarning, mbOK);
        return;
    }
    // Reached only when none of the programs is found.
    AfficherMessageDlg(ProgrammesCapture.front() + QStringLiteral(": \rCe fichier est introuvable"), mtWarning, mbOK);
}

void TDlgInfo::Button1Click()
{
    // Only a Yes goes on; any other answer returns without throwing.
    if (AfficherMessageDlg(QStringLiteral("Cela va générer une erreur logicielle, pour test.\rIl est FORTEMENT "
                                          "conseillé de fermer tous les fichiers ouverts.\r\rPoursuivre  ?"),
                           mtConfirmation, mbYesNo)
        != mrYes)
        return;
    // The exception is thrown out of the click handler on purpose, as the test error the message
    // announces.
    throw EDravolin(QStringLiteral("Erreur logicielle générée pour test"));
}

void TDlgInfo::Button4Click(int tag)
{
    // Tag 1 opens the folder that contains the program file. Tags 2 to 4 open the path shown in
    // their label. Any other tag does nothing.
    switch (tag) {
    case 1:
        OuvrirDossierBureau(QFileInfo(LabEXE->text()).absolutePath());
        break;
    case 2:
        OuvrirDossierBureau(LabBase1->text());
        break;
    case 3:
        OuvrirDossierBureau(LabBase2->text());
        break;
    case 4:
        OuvrirDossierBureau(LabIni1->text());
        break;
    default:
        break;
    }
}

void TDlgInfo::SPMouseDown()
{
    // Each press on the credits toggles between 20 ms and 100 ms per step; it never stops the
    // timer.
    Scroll = !Scroll;
    TimerSP->setInterval(Scroll ? 20 : 100);
}

void TDlgInfo::Label5Click()
{
    // The author block is appended only on the third press. Later presses raise c past 3 and add
    // nothing more.
    ++c;
    if (c == 3)
        SP->append(QStringLiteral("\n -+-+-+- AUTEUR -+-+-+- \n") + TexteAuteur() + u'\n' + SiteFabricant);
}

void TDlgInfo::DefilerCredits()
{
    QScrollBar* b = SP->verticalScrollBar();
    // Moves one unit down per tick and wraps to the top once the maximum is reached. When the text
    // fits without scrolling, the maximum is 0 and the value stays 0.
    b->setValue(b->value() >= b->maximum() ? 0 : b->value() + 1);
}

bool TDlgInfo::eventFilter(QObject* objet, QEvent* e)
{
    // Only presses are acted on; every event is still passed to the base filter, so the press also
    // reaches its target.
    if (e->type() == QEvent::MouseButtonPress) {
        if (objet == SP->viewport())
            ExecuterGarde([this] { SPMouseDown(); });
        else if (objet == Label5)
            ExecuterGarde([this] { Label5Click(); });
    }
    return QDialog::eventFilter(objet, e);
}

// The widgets go into the layout in a different order from their creation. The author's links come
// first, then the distributor's.
TDlgInternet::TDlgInternet(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("DlgInternet"));
    setWindowTitle(QStringLiteral("Ressources Internet"));
    auto* l = new QVBoxLayout(this);
    LabSite = NouveauLabel(this, QStringLiteral("LabSite"), SiteFabricant);
    BtnURL1 = NouveauBouton(this, QStringLiteral("BtnURL1"), QStringLiteral("Site Internet de l'auteur"));
    LabSociete = NouveauLabel(this, QStringLiteral("LabSociete"), NomDistributeur);
    BtnSociete1 = NouveauBouton(this, QStringLiteral("BtnSociete1"),
                                NomDistributeur + QStringLiteral(": site Internet"));
    BtnSociete2 = NouveauBouton(this, QStringLiteral("BtnSociete2"), NomDistributeur + QStringLiteral(": produits"));
    BitBtn4 = NouveauBouton(this, QStringLiteral("BitBtn4"), QStringLiteral("Vidéos"));
    BitBtn5 = NouveauBouton(this, QStringLiteral("BitBtn5"), QStringLiteral("Forums"));
    BitBtn14 = NouveauBouton(this, QStringLiteral("BitBtn14"), QStringLiteral("Contacter l'auteur"));
    BitBtn13 = NouveauBouton(this, QStringLiteral("BitBtn13"), QStringLiteral("Contacter ") + NomDistributeur);
    for (QWidget* w : std::initializer_list<QWidget*>{LabSite, BtnURL1, BitBtn4, BitBtn5, BitBtn14, LabSociete,
                                                      BtnSociete1, BtnSociete2, BitBtn13})
        l->addWidget(w);
    // Each link captures its address by value. The product, video and forum links are the base
    // site strings with one path word appended.
    auto lien = [this](QPushButton* b, const QString& adresse) {
        connect(b, &QPushButton::clicked, this, Garde([adresse] { OuvrirLienInternet(adresse); }));
    };
    lien(BtnURL1, SiteFabricant);
    lien(BtnSociete1, SiteDistributeur);
    lien(BtnSociete2, SiteDistributeur + QStringLiteral("produits"));
    lien(BitBtn4, SiteFabricant + QStringLiteral("videos"));
    lien(BitBtn5, SiteFabricant + QStringLiteral("forum"));
    connect(BitBtn14, &QPushButton::clicked, this, Garde([] { ContacterAuteur(); }));
    connect(BitBtn13, &QPushButton::clicked, this, Garde([this] { BitBtn13Click(); }));
    auto* fermer = NouveauBouton(this, QStringLiteral("BitBtn1"), QStringLiteral("Fermer"));
    connect(fermer, &QPushButton::clicked, this, &QDialog::accept);
    l->addWidget(fermer, 0, Qt::AlignRight);
}

void TDlgInternet::BitBtn13Click()
{
    // The mail options are reset first, so nothing from an earlier mail is carried over. Then the
    // recipient, body, subject and sender name are set before EnvoyerMail.
    InitOptionEnvoiMail();
    OptionEnvoiMail.aTo = MailDistributeur;
    OptionEnvoiMail.Corps = QStringLiteral("< Votre message >");
    // The subject is the program name followed by its version between parentheses.
    OptionEnvoiMail.Sujet = NomLogiciel(TSoft::DV) + QStringLiteral(" ( ") + TexteVersion(VersionLogiciel)
                            + QStringLiteral(" )");
    OptionEnvoiMail.SenderName = NomUtilisateur();
    EnvoyerMail(0, std::nullopt);
}

void OuvrirDlgInfo(QWidget* owner, const QString& document)
{
    // The dialog lives on the stack for the length of ExecuterModal. Its product kind bits are 1.
    TDlgInfo dlg(owner, QStringLiteral("Dravolin"), VersionLogiciel, 1);
    // This must be set before ExecuterModal, because FormShow reads it on the first show to enable
    // the include-this-file box.
    dlg.FichierDeTravail = document;
    ExecuterModal(dlg);
}

void OuvrirDlgInternet(QWidget* owner)
{
    TDlgInternet dlg(owner);
    ExecuterModal(dlg);
}

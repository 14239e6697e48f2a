#include "foundation/ui/htmljournal.h"

#include "foundation/ui/controlesnommes.h"
#include "foundation/ui/etatdialogue.h"
#include "foundation/ui/executeurmodal.h"
#include "foundation/ui/gardeslot.h"
#include "foundation/ui/placefenetre.h"
#include "foundation/ui/premierplanmodal.h"

#include "foundation/dossiers.h"
#include "foundation/erreurs.h"
#include "foundation/fichieratomique.h"
#include "foundation/fichiers.h"
#include "foundation/inifile.h"
#include "foundation/messages.h"
#include "foundation/textes.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextEdit>
#include <QVBoxLayout>
#include <cmath>
#include <memory>

THTMLJournal* HTMLJournal = nullptr;

namespace {

// The window's section of the dialog-state file is its object name.
const QString Section = QStringLiteral("HTMLJournal");
const QString CR = QStringLiteral("\r");

QString ChoisirFichierParDefaut(QWidget* parent, const QString& dossier, const QString& nom)
{
    QFileDialog dialogue(parent, QString(), DossierInitialDialogue(dossier) + nom,
                         QStringLiteral("Format HTML HTM (*.htm)"));
    dialogue.setAcceptMode(QFileDialog::AcceptSave);
    dialogue.setDefaultSuffix(QStringLiteral("htm"));
    if (ExecuterModal(dialogue) != QDialog::Accepted || dialogue.selectedFiles().isEmpty())
        return QString();
    return dialogue.selectedFiles().constFirst();
}

QString ChoisirFichier(QWidget* parent, const QString& dossier, const QString& nom)
{
    QString fichier = ServiceChoixFichierJournal().Appeler(parent, dossier, nom);
    if (!fichier.isEmpty() && ExtraireExtension(fichier).isEmpty())
        fichier += QStringLiteral(".htm");
    return fichier;
}

/// The journal's buttons never take Enter: it belongs to the text.
QPushButton* BoutonSansDefaut(const QString& nom, const QString& legende, QWidget* parent)
{
    auto* b = Bouton(nom, legende, parent);
    b->setAutoDefault(false);
    return b;
}

QCheckBox* CaseACocher(const QString& nom, const QString& legende, bool cochee, QWidget* parent)
{
    auto* c = Bouton<QCheckBox>(nom, legende, parent);
    c->setChecked(cochee);
    return c;
}

}  // namespace

TService<void(QTextDocument& page, QWidget* parent)>& ServiceImprimerJournal()
{
    static TService<void(QTextDocument&, QWidget*)> service;
    return service;
}

TService<void(QTextDocument& page, QWidget* parent)>& ServiceApercuJournal()
{
    static TService<void(QTextDocument&, QWidget*)> service;
    return service;
}

TService<void(QWidget* parent)>& ServiceMiseEnPageJournal()
{
    static TService<void(QWidget*)> service;
    return service;
}

TService<QString(QWidget* parent, const QString& dossier, const QString& nom)>& ServiceChoixFichierJournal()
{
    static TService<QString(QWidget*, const QString&, const QString&)> service(ChoisirFichierParDefaut);
    return service;
}

// --- Page view ---

TNavigateurJournal::TNavigateurJournal(QWidget* parent) : QTextBrowser(parent)
{
    setObjectName(QStringLiteral("WB"));
    setOpenLinks(false);
    setOpenExternalLinks(false);
}

void TNavigateurJournal::contextMenuEvent(QContextMenuEvent* e)
{
    const std::unique_ptr<QMenu> menu(createStandardContextMenu(e->pos()));
    if (menu)
        ExecuterMenu(*menu, e->globalPos());
    e->accept();
}

QVariant TNavigateurJournal::loadResource(int type, const QUrl& name)
{
    (void)type;
    // A bare file name of the images folder, nothing else: no scheme (so no
    // remote load), no folder.
    const QString nom = name.path();
    if (!name.scheme().isEmpty() || !name.host().isEmpty() || FDossierImages.isEmpty() || nom.isEmpty()
        || nom.contains(u'/') || nom.contains(u'\\') || nom == QStringLiteral("..") || nom == QStringLiteral("."))
        return QVariant();
    QFile f(FDossierImages + nom);
    if (!QFileInfo(f.fileName()).isFile() || !f.open(QIODevice::ReadOnly))
        return QVariant();
    return f.readAll();
}

// --- Window ---

THTMLJournal::THTMLJournal(TJournal& journal, QWidget* parent)
    // A window of the main window's, of a dialog's kind with its own frame
    // buttons, that stays on top. The window manager knows it as a window of
    // its own, which its frame minimises alone (RendreAutonome); it is
    // minimised with the main window, and kept above it while a box or a
    // dialog, in front of it, keeps it from staying on top.
    : QWidget(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint
                          | Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint),
      FJournal(journal)
{
    setObjectName(Section);
    resize(900, 650);

    WB = new TNavigateurJournal(this);
    FPoliceBase = WB->document()->defaultFont();
    connect(WB, &QTextBrowser::anchorClicked, this, [this](const QUrl& lien) {
        // Locate links go to the editor window through the report; the page
        // holds no other link, and none is ever followed.
        ExecuterGarde([&] { FJournal.ClickLien(lien.toString()); });
    });

    auto* haut = new QHBoxLayout;
    auto* btnDebut = BoutonSansDefaut(QStringLiteral("BtnDebut"), QStringLiteral("Début"), this);
    auto* btnFin = BoutonSansDefaut(QStringLiteral("BtnFin"), QStringLiteral("Fin"), this);
    auto* btnZoomMoins = BoutonSansDefaut(QStringLiteral("BtnZoomMoins"), QStringLiteral("-"), this);
    auto* btnZoom1 = BoutonSansDefaut(QStringLiteral("BtnZoom1"), QStringLiteral("1:1"), this);
    auto* btnZoomPlus = BoutonSansDefaut(QStringLiteral("BtnZoomPlus"), QStringLiteral("+"), this);
    for (auto* b : {btnZoomMoins, btnZoom1, btnZoomPlus})
        b->setFixedWidth(40);
    haut->addWidget(btnDebut);
    haut->addWidget(btnFin);
    haut->addStretch();
    haut->addWidget(btnZoomMoins);
    haut->addWidget(btnZoom1);
    haut->addWidget(btnZoomPlus);

    auto* btnFermer = BoutonSansDefaut(QStringLiteral("BtnFermer"), QStringLiteral("&Fermer"), this);
    auto* btnSauver = BoutonSansDefaut(QStringLiteral("BtnSauver"), QStringLiteral("&Sauver "), this);
    auto* btnCopierTout = BoutonSansDefaut(QStringLiteral("BtnCopierTout"), QStringLiteral("&Copier tout"), this);
    auto* btnRAZ = BoutonSansDefaut(QStringLiteral("BtnRAZ"), QStringLiteral("RAZ"), this);
    auto* btnCopierSelection = BoutonSansDefaut(QStringLiteral("BtnCopierSelection"),
                                                QStringLiteral("&Copier sélection"), this);
    auto* btnEditer = BoutonSansDefaut(QStringLiteral("BtnEditer"), QStringLiteral("Editer"), this);
    FBtnImprimer = BoutonSansDefaut(QStringLiteral("BtnImprimer"), QStringLiteral("Imprimer"), this);
    FBtnApercu = BoutonSansDefaut(QStringLiteral("BtnApercu"), QStringLiteral("Aperçu"), this);
    FBtnPage = BoutonSansDefaut(QStringLiteral("BtnPage"), QStringLiteral("Page"), this);
    FCBEditerApres = CaseACocher(QStringLiteral("CBEditerApres"), QStringLiteral("Editer après"), true, this);
    FCBDossierUnique = CaseACocher(QStringLiteral("cddu"), QStringLiteral("Dans un dossier unique"), true, this);
    FCBMiseEnForme = CaseACocher(QStringLiteral("CBMiseEnForme"), QStringLiteral("Avec mise en forme"), false, this);
    auto* cbVisible = CaseACocher(QStringLiteral("CBVisible"), QStringLiteral("Tjs visible"), false, this);

    auto* boutons = new QHBoxLayout;
    boutons->addStretch();
    for (auto* b : {btnFermer, btnSauver, btnCopierTout, btnRAZ, btnCopierSelection, btnEditer, FBtnImprimer,
                    FBtnApercu, FBtnPage})
        boutons->addWidget(b);
    boutons->addStretch();
    auto* cases = new QHBoxLayout;
    cases->addStretch();
    for (auto* c : {FCBEditerApres, FCBDossierUnique, FCBMiseEnForme, cbVisible})
        cases->addWidget(c);
    cases->addStretch();

    auto* principal = new QVBoxLayout(this);
    principal->setContentsMargins(4, 4, 4, 4);
    principal->setSpacing(3);
    principal->addLayout(haut);
    principal->addWidget(WB, 1);
    principal->addLayout(boutons);
    principal->addLayout(cases);

    connect(btnDebut, &QPushButton::clicked, this, [this] { AllerAuDebut(); });
    connect(btnFin, &QPushButton::clicked, this, [this] { AllerALaFin(); });
    connect(btnZoomMoins, &QPushButton::clicked, this, [this] {
        FacteurZoom *= 0.95;
        AppliquerZoom();
    });
    connect(btnZoom1, &QPushButton::clicked, this, [this] {
        FacteurZoom = 1.0;
        AppliquerZoom();
    });
    connect(btnZoomPlus, &QPushButton::clicked, this, [this] {
        FacteurZoom *= 1.05;
        AppliquerZoom();
    });
    connect(btnFermer, &QPushButton::clicked, this, &QWidget::hide);
    connect(btnSauver, &QPushButton::clicked, this, Garde([this] { CliquerSauver(); }));
    connect(btnCopierTout, &QPushButton::clicked, this,
            [this] { QGuiApplication::clipboard()->setText(WB->toPlainText()); });
    connect(btnRAZ, &QPushButton::clicked, this, Garde([this] { FJournal.EffacerTout(); }));
    connect(btnCopierSelection, &QPushButton::clicked, this, [this] { CliquerCopierSelection(); });
    connect(btnEditer, &QPushButton::clicked, this, Garde([this] { LancerProgramme(FJournal.FichierPage()); }));
    connect(FBtnImprimer, &QPushButton::clicked, this, Garde([this] {
                if (ServiceImprimerJournal().Disponible())
                    ServiceImprimerJournal().Appeler(*WB->document(), this);
            }));
    connect(FBtnApercu, &QPushButton::clicked, this, Garde([this] {
                if (ServiceApercuJournal().Disponible())
                    ServiceApercuJournal().Appeler(*WB->document(), this);
            }));
    connect(FBtnPage, &QPushButton::clicked, this, Garde([this] {
                if (ServiceMiseEnPageJournal().Disponible())
                    ServiceMiseEnPageJournal().Appeler(this);
            }));
    connect(FCBDossierUnique, &QCheckBox::toggled, FCBEditerApres, &QWidget::setEnabled);

    FDossierSauvegarde = OptionDossier.RepExe;
    // At the top right of the work area, unless a place was saved.
    if (const QScreen* ecran = QGuiApplication::primaryScreen())
        DonnerPlace(*this, QRect(QPoint(ecran->availableGeometry().width() - width() - 10, 10), size()));
    LireEtat();
    FCBEditerApres->setEnabled(FCBDossierUnique->isChecked());
    MettreAJourImpression();

    RendreAutonome(*this);
    // Transient for no window, it would count as a main window of its own:
    // the program must end when its main window is closed, the journal
    // shown or not.
    setAttribute(Qt::WA_QuitOnClose, false);

    FJournal.DefinirAffichage(this);
    FJournal.Initialiser();
    FJournal.PreparerEnTete();
}

THTMLJournal::~THTMLJournal()
{
    if (FJournal.Affichage() == this)
        FJournal.DefinirAffichage(nullptr);
    if (HTMLJournal == this)
        HTMLJournal = nullptr;
    SauverEtat();
}

// The window keeps its placement, its zoom "fzoom" and the "Dans un dossier
// unique" choice "cddu" in the dialog-state file, in its own section.
void THTMLJournal::LireEtat()
{
    const QString fichier = NomFichierIni(4);
    double zoom = LireReelIni(this, fichier, QStringLiteral("fzoom"), 1.0);
    if (!(zoom > 0.05 && zoom < 20.0))  // a damaged value, NaN included
        zoom = 1.0;
    FacteurZoom = zoom;
    LireCaseACocherIni(this, fichier, FCBDossierUnique, true);
    if (TIniFile(fichier).SectionExists(Section))
        RestaurerPositionFenetre(this, fichier);
}

void THTMLJournal::SauverEtat()
{
    // A settings file that cannot be written costs the placement only.
    const QString fichier = NomFichierIni(4);
    SauverCaseACocherIni(this, fichier, FCBDossierUnique);
    EcrireReelIni(this, fichier, QStringLiteral("fzoom"), FacteurZoom);
    SauverPositionFenetre(this, fichier);
}

void THTMLJournal::showEvent(QShowEvent* event)
{
    MettreAJourImpression();
    QWidget::showEvent(event);
}

void THTMLJournal::keyPressEvent(QKeyEvent* event)
{
    // The page and the buttons leave Escape to the window: a window of a
    // dialog's kind that is not a QDialog would ignore it.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        hide();
        return;
    }
    QWidget::keyPressEvent(event);
}

void THTMLJournal::MettreAJourImpression()
{
    FBtnImprimer->setEnabled(ServiceImprimerJournal().Disponible());
    FBtnApercu->setEnabled(ServiceApercuJournal().Disponible());
    FBtnPage->setEnabled(ServiceMiseEnPageJournal().Disponible());
}

void THTMLJournal::AppliquerZoom()
{
    // The page's sizes follow the default font (the template sets relative
    // sizes only), so scaling it zooms the text.
    QFont police = FPoliceBase;
    const double base = FPoliceBase.pointSizeF() > 0 ? FPoliceBase.pointSizeF() : 10.0;
    police.setPointSizeF(base * std::clamp(FacteurZoom, 0.1, 10.0));
    WB->document()->setDefaultFont(police);
}

void THTMLJournal::AfficherPage(const QString& html, const QString& dossierImages)
{
    WB->DefinirDossierImages(dossierImages);
    WB->document()->clear();  // drops the images of the previous page
    WB->setHtml(html);
    AppliquerZoom();
}

void THTMLJournal::EffacerPage()
{
    WB->clear();
}

void THTMLJournal::Montrer()
{
    // A report comes up while the user works in another window: it is shown
    // above that window, which keeps the keys (undo, save). A platform that
    // activates every window it shows gets the user's window activated again
    // (the request is handled after the one of the show).
    // Filled or asked for from a dialog, it comes up above that dialog.
    QWidget* actif = QApplication::activeWindow();
    setAttribute(Qt::WA_ShowWithoutActivating);
    Restaurer();
    PlacerAuDessusDeLaModale(*this);
    show();
    raise();
    if (actif && actif != this)
        actif->activateWindow();
}

void THTMLJournal::MontrerActif()
{
    setAttribute(Qt::WA_ShowWithoutActivating, false);
    Restaurer();
    PlacerAuDessusDeLaModale(*this);
    show();
    raise();
    activateWindow();
}

void THTMLJournal::Restaurer()
{
    // Minimised by the user, it comes back as it was before, maximised if it
    // was; a hidden window keeps its state for its next show.
    if (windowState() & Qt::WindowMinimized)
        setWindowState(windowState() & ~Qt::WindowMinimized);
}

void THTMLJournal::AllerALaFin()
{
    // Moving the caret lays the page out up to its end, so the scroll range
    // is complete.
    WB->moveCursor(QTextCursor::End);
    WB->ensureCursorVisible();
    WB->verticalScrollBar()->setValue(WB->verticalScrollBar()->maximum());
}

void THTMLJournal::AllerAuDebut()
{
    WB->moveCursor(QTextCursor::Start);
    WB->verticalScrollBar()->setValue(0);
    WB->horizontalScrollBar()->setValue(0);
}

void THTMLJournal::ChangerLegende(const QString& legende)
{
    setWindowTitle(legende);
}

void THTMLJournal::CliquerCopierSelection()
{
    if (FCBMiseEnForme->isChecked()) {
        AfficherMessageDlg(QStringLiteral("Pour copier avec la mise en forme, il faut utiliser") + CR
                               + QStringLiteral("le menu contextuel ( Bouton droit dans le Journal )."),
                           mtInformation, mbOK, 0);
        return;
    }
    QGuiApplication::clipboard()->setText(WB->textCursor().selection().toPlainText());
}

void THTMLJournal::CliquerSauver()
{
    if (FCBDossierUnique->isChecked()) {
        QString fichier;
        if (SauverDansDossierUnique(fichier) && FCBEditerApres->isChecked())
            LancerProgramme(fichier);
    } else {
        SauverDuNavigateurOLE();
    }
}

bool THTMLJournal::EcrirePage(const QString& fichier)
{
    try {
        EcrireFichierAtomique(fichier, (FJournal.HTML.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8());
        return true;
    } catch (const EErreurFichier& e) {
        AfficherMessageDlg(QStringLiteral("Le fichier Journal n'a pas pu être enregistré:") + CR + CR + fichier + CR
                               + CR + e.Cause(),
                           mtWarning, mbOK, 0);
        return false;
    }
}

bool THTMLJournal::SauverDansDossierUnique(QString& AFichierJournal)
{
    const QString fichier = ChoisirFichier(this, FDossierSauvegarde, ExtraireNomFichier(FJournal.FichierPage()));
    if (fichier.isEmpty())
        return false;
    AFichierJournal = fichier;
    FDossierSauvegarde = ExtraireDossier(fichier);
    if (!EcrirePage(fichier))
        return false;

    const QString source = FJournal.Dossier();
    const QString cible = ExtraireDossier(QFileInfo(fichier).absoluteFilePath());
    bool copie = true;
    for (const QString& nom : ImagesPageJournal(FJournal.HTML)) {
        const QString de = source + nom;
        const QString vers = cible + nom;
        if (!QFileInfo(de).isFile() || QFileInfo::exists(vers))
            continue;
        try {
            CopierFichierAtomique(de, vers);
        } catch (const EErreurFichier&) {
            copie = false;
        }
    }
    if (!copie) {
        AfficherMessageDlg(QStringLiteral("Erreur lors de la copie des images.") + CR + CR
                               + QStringLiteral("Dossier source: ") + source + CR + QStringLiteral("Dossier cible")
                               + QStringLiteral(": ") + cible,
                           mtWarning, mbOK, 0);
        return false;
    }
    return true;
}

bool THTMLJournal::SauverDuNavigateurOLE()
{
    const QString fichier = ChoisirFichier(this, FDossierSauvegarde, ExtraireNomFichier(FJournal.FichierPage()));
    if (fichier.isEmpty())
        return false;
    FDossierSauvegarde = ExtraireDossier(fichier);
    return EcrirePage(fichier);
}

// --- Reports written into a rich-text box ---

namespace {

// The first block of a box that holds no line yet is reused by the first line;
// a block that carries a line is marked so that an empty first line counts.
constexpr int EtatLigne = 1;

}  // namespace

void AjouterLigneRichEdit(QTextEdit* RichEdit, const QString& Texte, TColor Couleur, TFontStyles Style)
{
    QTextDocument* document = RichEdit->document();
    QTextCursor curseur(document);
    curseur.movePosition(QTextCursor::End);
    const bool premiere = document->blockCount() == 1 && document->isEmpty()
                          && document->firstBlock().userState() != EtatLigne;
    QTextCharFormat format;
    format.setForeground(CouleurVersQColor(Couleur));
    format.setFontWeight(Style & fsBold ? QFont::Bold : QFont::Normal);
    format.setFontItalic(Style & fsItalic);
    format.setFontUnderline(Style & fsUnderline);
    format.setFontStrikeOut(Style & fsStrikeOut);
    if (!premiere)
        curseur.insertBlock(QTextBlockFormat(), format);
    curseur.setCharFormat(format);
    curseur.insertText(Texte, format);  // plain text: a caller's text never becomes markup
    curseur.block().setUserState(EtatLigne);
    RichEdit->setTextCursor(curseur);
}

void EnTeteRichEdit(QTextEdit* RichEdit, const QString& Ligne1, const QString& Ligne2)
{
    AjouterLigneRichEdit(RichEdit, Ligne1, clBlack, 0);
    AjouterLigneRichEdit(RichEdit, Ligne2, clBlack, 0);
    AjouterLigneRichEdit(RichEdit, TexteDateCreation(OptionDossier.FormatDate), clBlack, 0);
}

void LigneVideRichEdit(QTextEdit* RichEdit)
{
    AjouterLigneRichEdit(RichEdit, QString(), clBlack, 0);
}

void TaillePoliceRichEdit(QTextEdit* RichEdit, int Taille)
{
    QTextCursor curseur(RichEdit->document());
    curseur.select(QTextCursor::Document);
    QTextCharFormat format;
    format.setFontPointSize(std::max(1, Taille));
    curseur.mergeCharFormat(format);
    curseur.clearSelection();
    curseur.movePosition(QTextCursor::Start);
    RichEdit->setTextCursor(curseur);
}

int AgrandirPoliceRichEdit(QTextEdit* RichEdit, bool Plus)
{
    QTextCursor curseur(RichEdit->document());
    curseur.movePosition(QTextCursor::Start);
    curseur.movePosition(QTextCursor::NextCharacter);
    double taille = curseur.charFormat().fontPointSize();
    if (taille <= 0)
        taille = RichEdit->document()->defaultFont().pointSizeF();
    const int nouvelle = std::max(1, int(std::lround(taille)) + (Plus ? 1 : -1));
    TaillePoliceRichEdit(RichEdit, nouvelle);
    return nouvelle;
}

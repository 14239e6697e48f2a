#include "editor/child.h"

#include "editor/annuler.h"
#include "editor/attente.h"
#include "editor/mdiediteur.h"
#include "foundation/arith.h"
#include "foundation/dossiers.h"
#include "foundation/erreurs.h"
#include "foundation/fichieratomique.h"
#include "foundation/fichiers.h"
#include "foundation/incidentsreglages.h"
#include "foundation/inifile.h"
#include "foundation/journal.h"
#include "foundation/messages.h"
#include "foundation/nombres.h"
#include "foundation/option.h"
#include "foundation/shfileop.h"
#include "foundation/ui/executeurmodal.h"
#include "foundation/ui/gardeslot.h"
#include "foundation/ui/regle.h"
#include "foundation/ui/scrollboxpaint.h"
#include "foundation/ui/wait.h"
#include "model/canvaspainter.h"
#include "model/courbe.h"
#include "model/dessin.h"
#include "model/folio.h"
#include "model/logodv.h"
#include "model/page.h"
#include "model/texte.h"
#include "model/zonetexte.h"
#include "schematic/commandesnetlist.h"
#include "schematic/dessinfolio.h"
#include "schematic/netlistspice.h"
#include "schematic/schema.h"
#include "schematic/symbole.h"
#include "schematic/zonenote.h"

#include <QApplication>
#include <QBuffer>
#include <QCloseEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QImage>
#include <QMenu>
#include <QScrollBar>
#include <QTextEdit>
#include <QTimer>

TMarqueVRE MarqueVRE;

namespace {

const QString CR = QStringLiteral("\r");

QList<TChild*>& ListeFenetres()
{
    static QList<TChild*> l;
    return l;
}

/// The line style of new drawings when the dialog-state file has none.
TTraitStyle TraitCourantDefaut()
{
    TTraitStyle s;
    s.ColorT = 0;
    s.Width = 20;
    s.StyleL = pSolid;
    s.StyleR = psSolid;
    s.BrushInt = bsClear;
    s.ColorInt = 0xFFFFFF;
    return s;
}

/// An index of the start options outside its table takes the default index:
/// one odd value in the options file must not stop every window from opening.
int IndexDemarrage(int index, int nombre, int defaut)
{
    return (index >= 0 && index < nombre) ? index : defaut;
}

void AjouterAction(QMenu* menu, const QString& nom, const QString& titre, int tag)
{
    QAction* a = menu->addAction(titre);
    a->setObjectName(nom);
    a->setData(tag);
}

void AjouterSeparateur(QMenu* menu, const QString& nom)
{
    menu->addSeparator()->setObjectName(nom);
}

/// The first sheet of a new document: a schematic's on the printer's paper
/// (A4 portrait without a printer), a template's on the sheet's own A4.
void AjouterPremiereFeuille(TSchema& ASch, TTypeDuFichier AType)
{
    ASch.Dive.FActif = 0;
    if (AType == tfModele) {
        ASch.ListFo.Add(new TFolio(QStringLiteral("Feuille 1"), QStringLiteral("1"), 0, 0));
    } else {
        QString numero;
        EntierEnTexteFormat(1, 2, numero);
        ASch.ListFo.Add(new TFolio(QStringLiteral("Feuille 1"), numero, 0, 3));
        TPage page;
        if (ImprimanteConnectee()) {
            LireFormatPapier(OrientationImprimante() == poLandscape, true, page);
        } else {
            page.X = 21000;
            page.Y = 29700;
            page.Orientation = poPortrait;
        }
        ASch.FolioActif()->AffecterDimPage(page);
    }
    // The frame follows the sheet's page model, as it will once read back.
    ASch.CalculerCadreRepere();
    ASch.CalculerDimFolio();
}

}  // namespace

QString ProgrammeOstrune()
{
    return OptionDossier.DV_Ostrune + QStringLiteral("ostrune");
}

QStringList ArgumentsApresOstrune(const QStringList& AParametres)
{
    const QString cle = QStringLiteral("-ostrune");
    for (qsizetype i = 0; i < AParametres.size(); ++i) {
        const qsizetype p = AParametres[i].indexOf(cle, 0, Qt::CaseInsensitive);
        if (p < 0)
            continue;
        QStringList resultat;
        const QString reste = AParametres[i].mid(p + cle.size());
        if (!reste.isEmpty())
            resultat << reste;
        resultat << AParametres.mid(i + 1);
        return resultat;
    }
    return {};
}

// ---- creation ----

TChild::TChild(QWidget* AOwner, int Param, const QString& S1, const QString& S2, bool ajout) : QWidget(AOwner)
{
    // The form, the document, the work objects and the undo stack.
    setObjectName(QStringLiteral("Child"));
    setWindowTitle(QStringLiteral("Schéma"));
    CreerComposants();
    InitGlisserDeposer();
    Sch = std::make_unique<TSchema>();
    Sym0 = std::make_unique<TSymbole>();
    Fil1 = std::make_unique<TFilBus>(0);
    Fil2 = std::make_unique<TFilBus>(0);
    Dst = std::make_unique<TDessinDsT>(0);
    Dat = std::make_unique<TDessinDaT>(0);
    Dcb = std::make_unique<TDessinCourbe>(0);
    T1 = std::make_unique<TTexte>(0);
    Ent1 = std::make_unique<TEntreBus>(0);
    Ent2 = std::make_unique<TEntreBus>(0);
    Annuler = std::make_unique<TAnnuler>(Options.Bak.NbNiveauAnnulation);
    L1 = std::make_unique<TLogoDV>(0);
    Zt1 = std::make_unique<TZoneTexte>(0);
    Zn1 = std::make_unique<TZoneNote>(0);
    FileOP1 = std::make_unique<TShFileOP>();

    // The unit and the mode (the rest is in the members' initialisers).
    Unite = uMm;
    Mode = mNul;
    First = true;
    MDIState = TMDIState();

    // The line style of new drawings, kept in the main window's section.
    Courant_Trait = TraitCourantDefaut();
    const QString trait = TIniFile(NomFichierIni(4))
                              .ReadString(QStringLiteral("MDI"), QStringLiteral("courant_trait"), QString());
    if (!trait.isEmpty()) {
        try {
            TTraitStyle lu;
            TexteEnTraitStyle(trait, lu);
            Courant_Trait = lu;
        } catch (const EDravolin&) {
            // A damaged state keeps the default style.
        }
    }

    // The start-up zoom and snap step of the options.
    const int indexZoom = IndexDemarrage(Options.Demarre.Zoom, int(ZoomsPredefinis.size()), 3);
    ChangerAccro(IndexDemarrage(Options.Demarre.Accro, int(PasAccroEditeur.size()), 1), false);
    Zoom = ZoomPredefini(indexZoom);
    CalculerPas();

    // The document: new, made from a template or read from its file. A file
    // that is not there has been told to the user, and no window opens on
    // nothing. A window on a file holds the file's lock from before the read:
    // the route that opens it took it first and the window shares it (or
    // takes it, when the user opened the document anyway).
    const auto lire = [this] {
        if (!LireFichier())
            throw EDocumentIntrouvable(Sch->FileName);
    };
    if (Param == 3 || Param == 5)
        VerrouDocument = TVerrouDocument(S1);
    switch (Param) {
    case 1:
        TypeDuFichier = tfSchema;
        NewFile = true;
        Sch->FileName = S1;
        AjouterPremiereFeuille(*Sch, tfSchema);
        break;
    case 2:
        TypeDuFichier = tfSchema;
        Sch->FileName = S2;
        lire();
        // The template read is not the document's file: it has none yet.
        FIdentiteFichier = TIdentiteFichier();
        Sch->FileName = S1;
        NewFile = true;
        FichierSale();
        break;
    case 3:
        TypeDuFichier = tfSchema;
        NewFile = false;
        Sch->FileName = S1;
        lire();
        if (ajout) {
            if (IMDIEditeur* mdi = MDIEditeur()) {
                mdi->AjouterDernierFichier(Sch->FileName);
                mdi->AjouterDernierDossier(ExtraireDossier(Sch->FileName));
            }
        }
        break;
    case 4:
        TypeDuFichier = tfModele;
        NewFile = true;
        Sch->FileName = S1;
        AjouterPremiereFeuille(*Sch, tfModele);
        break;
    case 5:
        TypeDuFichier = tfModele;
        NewFile = false;
        Sch->FileName = S1;
        lire();
        break;
    default:
        break;
    }
    // A file without sheets (an empty file, one whose sheets were never
    // written) reads without an error, yet a window on it would show nothing
    // and take objects it cannot draw: it opens as a new document does, with
    // one empty sheet.
    if (Param >= 2 && Param <= 5 && Sch->ListFo.Count() == 0)
        AjouterPremiereFeuille(*Sch, TypeDuFichier);

    // The zoom applied to the document now in place.
    ChangerZoom(ZoomPredefini(indexZoom), false, false);

    // The main window's sheet list shows this document.
    IMDIEditeur* mdi = MDIEditeur();
    if (mdi) {
        mdi->ForcerListeFolio();
        mdi->InitBtnListeFolio(Sch.get(), true);
    }

    // The scroll position at the top left and the page on the screen.
    OldNameEntreBus = QStringLiteral("D-1");
    SetPositionH(0);
    SetPositionV(0);
    AjusterDefilement();
    CalculerPageEcran();

    // The caption, the clean mark and the sheet colour.
    setWindowTitle(Sch->FileName);
    Dirty = false;
    QPalette pal = palette();
    pal.setColor(QPalette::Window, CouleurVersQColor(Options.Couleur[0]));
    setPalette(pal);
    setAutoFillBackground(true);

    // The views stored in the file are replaced.
    for (int i = 0; i < Sch->ListFo.Count(); ++i) {
        TFolio* f = Sch->ListFo.Folio(i);
        if (!f)
            continue;
        const TVue vue{0, 0, Zoom};
        f->Vue.Act = vue;
        for (int k = 1; k <= 3; ++k)
            f->Vue.Old[k] = vue;
    }

    // No wait cursor left behind by the read; the rulers as the options say.
    while (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
    RH->setVisible(Options.Regle);
    RV->setVisible(Options.Regle);

    // From here on the window counts as open.
    const bool seule = ListeFenetres().isEmpty();
    ListeFenetres().append(this);
    if (seule) {
        if (mdi)
            mdi->ShowItems(true);
        InitMDIState();
    }

    // The Window menu lists it.
    if (mdi)
        mdi->AjouterFenetreListe(this, windowTitle());

    // The block file dialogs start in the block folder.
    siOpenPictureDialogBlock.DossierInitial = OptionDossier.DV_RepBlo;
    siSaveDialogBlock.DossierInitial = OptionDossier.DV_RepBlo;

    // The simulation hand-over asked on the command line; a failed one is
    // reported and the window stays.
    ExecuterGarde([this] { LancerSimulationDemarrage(); });
}

void TChild::CreerComposants()
{
    auto* grille = new QGridLayout(this);
    grille->setContentsMargins(0, 0, 0, 0);
    grille->setSpacing(0);

    RH = new TRegleHori(this);
    RH->setObjectName(QStringLiteral("RH"));
    RH->setFixedHeight(23);
    RH->SetNbDivSec(10);
    RH->SetColorCurseur(clLime);
    RH->ModeGrad = mGSur;
    RH->Sens = srCroissant;
    RV = new TRegleVerti(this);
    RV->setObjectName(QStringLiteral("RV"));
    RV->setFixedWidth(23);
    RV->SetNbDivSec(10);
    RV->SetColorCurseur(clLime);
    RV->ModeGrad = mGSur;
    RV->Sens = srCroissant;

    SB = new TScrollBoxPaint(this);
    SB->setObjectName(QStringLiteral("SB"));
    SB->setFrameShape(QFrame::NoFrame);
    SB->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    SB->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    connect(SB, &TScrollBoxPaint::OnPaint, this, [this] { ExecuterGarde([this] { SBPaint(); }); });
    SB->installEventFilter(this);
    SB->viewport()->installEventFilter(this);
    // Moves without a button reach the modes; the keys go to the sheet.
    SB->viewport()->setMouseTracking(true);
    SB->setFocusPolicy(Qt::StrongFocus);
    // A click on a scroll bar moves the view: the next wheel zoom takes the
    // centre again.
    connect(SB, &TScrollBoxPaint::OnNCLButtonDown, this, [] { EtatEditeur.RecalculerCentre = true; });
    connect(SB, &TScrollBoxPaint::OnNCRButtonDown, this, [] { EtatEditeur.RecalculerCentre = true; });
    connect(SB->horizontalScrollBar(), &QScrollBar::valueChanged, this,
            [this] { ExecuterGarde([this] { CalculerPageEcran(); }); });
    connect(SB->verticalScrollBar(), &QScrollBar::valueChanged, this,
            [this] { ExecuterGarde([this] { CalculerPageEcran(); }); });

    // The horizontal ruler's corner zone lies above the vertical ruler.
    grille->addWidget(RH, 0, 0, 1, 2);
    grille->addWidget(RV, 1, 0);
    grille->addWidget(SB, 1, 1);

    RichEditNote = new QTextEdit(SB->viewport());
    RichEditNote->setObjectName(QStringLiteral("RichEditNote"));
    RichEditNote->setReadOnly(true);
    RichEditNote->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    RichEditNote->setStyleSheet(QStringLiteral("background: yellow;"));
    RichEditNote->resize(161, 121);
    RichEditNote->hide();

    PpMenuNiveau = new QMenu(this);
    PpMenuNiveau->setObjectName(QStringLiteral("PpMenuNiveau"));
    AjouterAction(PpMenuNiveau, QStringLiteral("Popup3_1"), QStringLiteral("Mettre devant"), 0);
    AjouterAction(PpMenuNiveau, QStringLiteral("Popup3_2"), QStringLiteral("Mettre derrière"), 0);

    PpMenuRegle = new QMenu(this);
    PpMenuRegle->setObjectName(QStringLiteral("PpMenuRegle"));
    AjouterAction(PpMenuRegle, QStringLiteral("MPopupRegle11"), QStringLiteral("Mm"), 11);
    AjouterAction(PpMenuRegle, QStringLiteral("MPopupRegle12"), QStringLiteral("Cm"), 12);
    AjouterAction(PpMenuRegle, QStringLiteral("MPopupRegle13"), QStringLiteral("p/r repères"), 13);
    AjouterSeparateur(PpMenuRegle, QStringLiteral("N1"));
    AjouterAction(PpMenuRegle, QStringLiteral("MPopupRegle14"), QStringLiteral("Gras"), 14);
    AjouterSeparateur(PpMenuRegle, QStringLiteral("N2"));
    AjouterAction(PpMenuRegle, QStringLiteral("MPopupRegle15"), QStringLiteral("Afficher"), 15);
    if (QAction* mm = PpMenuRegle->findChild<QAction*>(QStringLiteral("MPopupRegle11"))) {
        mm->setCheckable(true);
        mm->setChecked(true);
    }
    RH->setContextMenuPolicy(Qt::CustomContextMenu);
    RV->setContextMenuPolicy(Qt::CustomContextMenu);
    for (TCustomRegle* regle : {static_cast<TCustomRegle*>(RH), static_cast<TCustomRegle*>(RV)})
        connect(regle, &QWidget::customContextMenuRequested, this,
                [this, regle](const QPoint& pos) { ExecuterMenu(*PpMenuRegle, regle->mapToGlobal(pos)); });
    connect(PpMenuRegle, &QMenu::triggered, this, [this](QAction* a) {
        // "Gras" keeps its own check mark: the click toggles it once.
        const int tag = a->data().toInt();
        if (tag == 14 && a->isCheckable())
            a->setChecked(!a->isChecked());
        ExecuterGarde([this, tag] { MPopupregleClick(tag); });
    });

    PpMenuScinder = new QMenu(this);
    PpMenuScinder->setObjectName(QStringLiteral("PpMenuScinder"));
    AjouterAction(PpMenuScinder, QStringLiteral("PpMenuScinder1"), QStringLiteral("Couper ici"), 0);
    AjouterAction(PpMenuScinder, QStringLiteral("PpMenuScinder2"), QStringLiteral("Scinder ici"), 1);
    AjouterAction(PpMenuScinder, QStringLiteral("PpMenuScinder3"), QStringLiteral("Scinder à la jonction"), 2);
    AjouterAction(PpMenuScinder, QStringLiteral("PpMenuScinder4"), QStringLiteral("Ajuster et simplifier"), 3);

    TimerCompteur = new QTimer(this);
    TimerCompteur->setObjectName(QStringLiteral("TimerCompteur"));
    TimerCompteur->setInterval(10000);
    connect(TimerCompteur, &QTimer::timeout, this, [this] { ExecuterGarde([this] { TimerCompteurTimer(); }); });
    TimerCompteur->start();

    TimerVRE = new QTimer(this);
    TimerVRE->setObjectName(QStringLiteral("TimerVRE"));
    TimerVRE->setInterval(500);
    connect(TimerVRE, &QTimer::timeout, this, [this] { ExecuterGarde([this] { TimerVRETimer(); }); });

    siSaveDialog.Filtre = QStringLiteral("Schéma Dravolin DV5 (*.dv5);;Modèle Dravolin DM5 (*.dm5);;"
                                         "Schéma Dravolin ( Version 5.0 à 7.3 ) DV5 (*.dv5);;"
                                         "Modèle Dravolin ( Version 5.0 à 7.3 ) DM5 (*.dm5)");
    siSaveDialog.ExtensionDefaut = QStringLiteral("dv5");
}

TChild::~TChild()
{
    FormDestroy();
}

void TChild::FormDestroy() noexcept
{
    // The window is closed: its document is free for any program at once.
    // The preview drawn below takes seconds for a large sheet, and the event
    // loop does not turn meanwhile: another program that opened the document
    // then (a later start gets no answer from this one and opens it itself)
    // was told it was still open here.
    VerrouDocument = TVerrouDocument();
    ListeFenetres().removeAll(this);
    // A link of the journal followed later must not reach a closed window.
    if (Journal.Child == this)
        Journal.Child = nullptr;

    // The preview of the document, when the options ask for it. It lies in
    // the settings folder: what keeps it from being written there is told
    // once, not at every close.
    if (Options.AfficherApercuMDI)
        ExecuterGarde([this] { EcrireReglagesAutomatique([this] { ApercuFichier_CreerImageApercu(); }); });

    // The work objects, the rule-check messages and the cross points go
    // with the window's members; the shared working block lets go of the
    // document's objects.
    OublierBlocTravail();

    // The main window's buttons and lists let go of the window; the last
    // window to close disables the document commands.
    IMDIEditeur* mdi = MDIEditeur();
    if (!mdi)
        return;
    ExecuterGarde([&] {
        if (ListeFenetres().isEmpty()) {
            mdi->ActualiserBoutonAnnuler(false, QStringLiteral("Annuler la dernière action"));
            mdi->ShowItems(false);
        }
        mdi->ReleverTousLesBouton();
        mdi->EnleverFenetreListe(this);
        mdi->ApercuFichier_LireImageApercu();
    });
}

const QList<TChild*>& TChild::Fenetres()
{
    return ListeFenetres();
}

// ---- reading ----

bool TChild::LireFichier()
{
    if (!FichierExiste(Sch->FileName))
        return false;
    // Looked at before the read: a file another program writes meanwhile
    // then differs at the next save, which asks, rather than passing for
    // the one read.
    const TIdentiteFichier lue = IdentiteFichier(Sch->FileName);
    TSablier sablier;
    TAttenteTexte attente(QStringLiteral("Lecture du fichier, un instant..."));
    Sch->LireFichier(false);
    FIdentiteFichier = lue;
    FAutreSignale = TIdentiteFichier();
    // Its report, when it must wait for the journal, goes with the window.
    Sch->VerifierFichierImage(this);
    Sch->ListS.MasquerChampVide();
    return true;
}

// ---- activation ----

void TChild::FormActivate()
{
    // The working block and the clipboard block are shared by every window:
    // a block tool left under way elsewhere would go on with what this window
    // puts into them, and carry one document's objects into another.
    for (TChild* autre : Fenetres())
        if (autre != this)
            autre->TerminerModeBloc();
    InitMDIState();
}

void TChild::TerminerModeBloc()
{
    if (Mode < mBlockCopier || Mode > mMenuCouperBloc)
        return;
    if (!TerminerMode(false)) {
        // A rubber band left drawn holds nothing yet: it goes from the screen.
        if (Retour) {
            DessinerRetour();
            Retour = nullptr;
        }
        Valide = false;
        TerminerMode(false);
    }
    OublierBlocTravail();
}

void TChild::InitMDIState()
{
    IMDIEditeur* mdi = MDIEditeur();
    if (!mdi)
        return;
    mdi->PositionnerBoutonsMode(Mode != mNul ? MDIState.Tag : -1);
    mdi->SetBtnAccro(MDIState.IndexAccro);
    mdi->SetBtnZoom(Zoom);
    mdi->InitBtnListeFolio(Sch.get(), true);
    ActualiserMenuEditionAnnuler();
    mdi->InitTool(Sch.get(), true, true);
}

// ---- closing ----

TCloseAction TChild::Fermer()
{
    FermetureAttendAction = false;
    // A close waits for the action under way (a carried symbol) to end, as
    // every command does, before it asks anything: the window stays, and
    // says why once the status bar is reset.
    if (!TerminerActionEnCours()) {
        FermetureAttendAction = true;
        MessageBarreEtat(TexteTerminerAction);
        return caNone;
    }
    if (Dirty) {
        const TModalResult r = AfficherMessageDlg(
            u'"' + Sch->FileName + u'"' + CR + CR
                + QStringLiteral("Ce fichier a été modifié, mais pas sauvé.\r\rSauver ce fichier ?"),
            mtConfirmation, mbYesNoCancel, 0);
        if (r == mrNo)
            return caFree;
        if (r != mrYes)
            return caNone;
        // Closing after a save that wrote nothing would lose the work.
        if (!MenuFichierSauver(true))
            return caNone;
    }
    if (Options.Bak.CopieJour)
        SauverFichierBakJour();
    return caFree;
}

void TChild::closeEvent(QCloseEvent* e)
{
    TCloseAction action = caNone;
    ExecuterGarde([&] { action = Fermer(); });
    ExecuterGarde([] { InitBarreEtat(); });
    // Said again, without a second beep, over the reset panel.
    if (FermetureAttendAction)
        ExecuterGarde([this] {
            AfficherBarreEtat(TexteTerminerAction);
            if (IMDIEditeur* mdi = MDIEditeur())
                mdi->RedemarrerTimerMessage();
        });
    if (action == caNone)
        e->ignore();
    else
        e->accept();
}

// ---- preview ----

bool TChild::ApercuFichier_CreerImageApercu()
{
    const TFolio* f = Sch->GetFolio(0);
    if (!f)
        return false;
    const TPoint taille = f->SetDimCanvasApercu(300);
    if (taille.X <= 0 || taille.Y <= 0)
        return false;
    QImage image(taille.X, taille.Y, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        TCanvasPainter canvas(&image);
        TRecordListSch record;
        CreerRecordListSch(record);
        TOptionApercuFolio option;
        InitOptionApercuFolio(option);
        DessinerApercuSchema(*Sch, record, option, 0, taille, canvas);
        LibererRecordListSch(record);
    }
    QByteArray octets;
    QBuffer tampon(&octets);
    tampon.open(QIODevice::WriteOnly);
    if (!image.save(&tampon, "JPG"))
        return false;
    // A picture of the document: no account may see it that may not read
    // the document. In the user's own settings folder it replaces the
    // picture whoever left it there (a run as root with the user's home).
    EcrireFichierAtomique(NomFichierApercu(Sch->FileName), octets, Sch->FileName, TLieuDerive::Reglages);
    return true;
}

// ---- sizes and timers ----

int TChild::TailleEcran(int V) const
{
    return Round(MulChk(V, 5) / 100.0 * Zoom);
}

bool TChild::FocusClavier() const
{
    const QWidget* f = QApplication::focusWidget();
    return f && (f == this || isAncestorOf(f));
}

void TChild::TimerCompteurTimer()
{
    if (Sch->Compteur.SourisMove && FocusClavier())
        Sch->Compteur.Compteur += 10;
    Sch->Compteur.SourisMove = false;
}

// ---- the simulation program at start-up ----

void TChild::LancerSimulationDemarrage()
{
    LancerSimulationDemarrage(ParametresLigneCommande());
}

void TChild::LancerSimulationDemarrage(const QStringList& AParametres)
{
    const QString cle = QStringLiteral("-ostrune");
    if (!LigneCommandeContient(AParametres, cle))
        return;
    Journal.EffacerTout();
    Journal.SetEnTete(TSoft::DV, Sch->FileName, QStringLiteral("Création d'un fichier CIR et lancement de Ostrnue"));
    const QString cir = NomFichierCIR(*Sch);
    if (CreerFichierCIR(cir, true)) {
        const QString programme = ProgrammeOstrune();
        QStringList arguments{cir};
        arguments << ArgumentsApresOstrune(AParametres);
        // Started as one program with its own arguments: no shell, so no
        // quoting to get wrong and nothing a path could inject.
        const bool lance = ExecuterProgramme(programme, arguments);
        QString reste;
        ValeurApresParametre(AParametres, cle, reste);
        Journal.Titre(QStringLiteral("Lancement de Ostrune"), programme);
        Journal.Texte(QStringLiteral("Activation de Ostrune"));
        Journal.Texte(QStringLiteral("Ligne de commande: "));
        Journal.Texte(programme + u' ' + u'"' + cir + u'"' + reste);
        if (!lance)
            Journal.Texte(ExtraireNomFichier(programme) + QStringLiteral(": Exécution impossible"), clRed, fsBold);
    }
    Journal.TerminerFin(true);
}

void TChild::MenuMiseEnPage()
{
    TService<bool(TChild&)>& dialogue = ServiceDialogueMiseEnPage();
    if (!dialogue.Disponible())
        return;
    if (dialogue.Appeler(*this)) {
        FichierSale();
        Rafraichir(true);
    }
}

void TChild::FichierSale()
{
    Dirty = true;
    if (IMDIEditeur* mdi = MDIEditeur())
        mdi->ActiverBoutonSauver(true);
    Sch->ParamT.VerifOK = false;
}

void TChild::FichierPropre()
{
    Dirty = false;
    if (IMDIEditeur* mdi = MDIEditeur())
        mdi->ActiverBoutonSauver(false);
}

void TChild::ActualiserMenuEditionAnnuler()
{
    if (!Annuler)
        return;
    if (IMDIEditeur* mdi = MDIEditeur())
        mdi->ActualiserBoutonAnnuler(Annuler->Valide(), Annuler->Valide()
                                                            ? Annuler->Legende()
                                                            : QStringLiteral("Annuler la dernière action"));
}

#include "editor/child.h"

#include "editor/mdiediteur.h"
#include "foundation/geometrie.h"
#include "foundation/journal.h"
#include "foundation/messages.h"
#include "foundation/option.h"
#include "foundation/ui/gardeslot.h"
#include "foundation/ui/regle.h"
#include "foundation/ui/scrollboxpaint.h"
#include "model/dessin.h"
#include "model/listpoint.h"
#include "model/setfolio.h"
#include "model/texte.h"
#include "schematic/broche.h"
#include "schematic/entrebus.h"
#include "schematic/schema.h"
#include "schematic/symbole.h"

#include <QCursor>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>

// The edit modes: entering and ending them, and the mouse and keys of the
// window dispatched to the current one (the table is in modes.cpp).

namespace {

/// Modifiers that make a key a command of the main window, not of the sheet.
constexpr Qt::KeyboardModifiers ModificateursCommande = Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;

bool ToucheDeplacement(int Key)
{
    switch (Key) {
    case Qt::Key_Escape:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
        return true;
    default:
        return false;
    }
}

}  // namespace

// ---- entering and ending a mode ----

void TChild::BtnSB(int Tag, bool Down, TMode M)
{
    EtatEditeur.RecalculerCentre = true;
    if (!Down) {
        TerminerMode(true);
        return;
    }
    if (!TerminerMode(false)) {
        // The old mode would go on: its action is dropped, and a repaint
        // takes its feedback off the screen.
        Retour = nullptr;
        Rafraichir(false);
    }
    MDIState.Tag = Tag;
    Mode = M;
    First = true;
    Valide = false;
    const TDefinitionMode& d = DefinitionMode(M);
    if (!d.BG.isEmpty() || !d.BD.isEmpty())
        AfficherAideSouris(d.BG, d.BD, QStringLiteral("Fin"), QString());
    if (d.Curseur >= 0)
        SB->viewport()->setCursor(CurseurProgramme(d.Curseur));
    if (M == mScinderConducteur)
        ActionScinderConducteur = -1;
}

bool TChild::TerminerMode(bool ReleverMDI)
{
    EtatEditeur.RecalculerCentre = true;
    const TDefinitionMode& d = DefinitionMode(Mode);
    if (d.GardeSiValide && Valide)
        return false;
    if (d.Fin && (Valide || d.FinToujours))
        d.Fin(*this);
    // Whatever feedback the mode still shows goes with it.
    if (Retour) {
        DessinerRetour();
        Retour = nullptr;
    }
    if (ReleverMDI)
        if (IMDIEditeur* mdi = MDIEditeur())
            mdi->ReleverTousLesBouton();
    IndiceDep = 0;
    Valide = false;
    First = true;
    Mode = mNul;
    AfficherBarreEtat(QString());
    SB->viewport()->setCursor(Qt::ArrowCursor);
    return true;
}

bool TChild::TerminerActionAvantCommande()
{
    if (TerminerActionEnCours())
        return true;
    MessageBarreEtat(TexteTerminerAction);
    return false;
}

void TChild::DstNewFin()
{
    if (!Valide)
        return;
    if (Retour) {
        DessinerRetour();
        Retour = nullptr;
    }
    First = true;
    Valide = false;
}

void TChild::DatNewFin()
{
    DstNewFin();
}

// ---- mouse ----

void TChild::SBMouseDown(const TEvenementSouris& E)
{
    EtatEditeur.RecalculerCentre = true;
    FPointSouris = QPoint(E.X, E.Y);
    if (E.Bouton == Qt::MiddleButton) {
        if (!Options.Souris.ClicDeplacer) {
            EtatEditeur.RouletteHorizontale = !EtatEditeur.RouletteHorizontale;
            return;
        }
        OldMode = Mode;
        BtnSB(MDIState.Tag, true, mMain);
    }
    // Whatever the click does, the document counts as changed.
    FichierSale();
    if (const TGestionnaireSouris down = DefinitionMode(Mode).Down)
        down(*this, E);
}

void TChild::SBMouseMove(const TEvenementSouris& E)
{
    FPointSouris = QPoint(E.X, E.Y);
    EcranVersSchema(E.X, E.Y, NewMouse, Unite == uRe ? 3 : 0);
    if (NewMouse != OldMouse) {
        Sch->Compteur.SourisMove = true;
        AfficherPosition(NewMouse, E.X, E.Y, true);
        if (RH->isVisible()) {
            RH->SetPosition(RV->width() + E.X);
            RV->SetPosition(E.Y);
        }
    }
    OldMouse = NewMouse;
    if (const TGestionnaireSouris move = DefinitionMode(Mode).Move)
        move(*this, E);
}

void TChild::SBMouseUp(const TEvenementSouris& E)
{
    if (Options.Souris.ClicDeplacer && E.Bouton == Qt::MiddleButton) {
        MainUp();
        BtnSB(MDIState.Tag, true, OldMode);
        return;
    }
    if (const TGestionnaireSouris up = DefinitionMode(Mode).Up)
        up(*this, E);
}

void TChild::RenseignerMove(int X, int Y)
{
    TPoint p;
    EcranVersSchema(X, Y, p, 2);
    const TPoint q(X, Y);
    // Only what lies under the cursor now is held: a reference kept from an
    // earlier move could outlive its object.
    B_mem = nullptr;
    S1_mem = nullptr;
    J_mem = nullptr;
    L_mem = nullptr;
    Dat_mem = nullptr;
    F1_mem = nullptr;
    E_mem = nullptr;
    T_mem = nullptr;
    Dst_mem = nullptr;
    QWidget* zone = SB->viewport();
    const auto montrer = [&](int ACurseur, const QString& ATexte) {
        if (ACurseur >= 0)
            zone->setCursor(CurseurProgramme(ACurseur));
        AfficherBarreEtat(ATexte);
    };

    int indSym = -1;
    int indBro = -1;
    int numChamp = -1;
    TPositionSD pos = pNul;
    int genre = -1;
    // A pin anywhere along its drawn line counts as the pin, not as its
    // symbol.
    if ((B_mem = ChercherBroche(p, indSym, true, indBro))) {
        montrer(5, QStringLiteral("Broche: ") + B_mem->TexteInfo(false));
        return;
    }
    if ((S1_mem = ChercherSymbole(p, q, indBro, numChamp, true))) {
        QString t = QStringLiteral("Symbole: ") + S1_mem->TexteInfo_sansGNF(0);
        if (S1_mem->IsSpecial())
            t += QStringLiteral(" [") + S1_mem->TexteSpecial() + u']';
        montrer(16, t);
        return;
    }
    if ((J_mem = ChercherJonction(p))) {
        montrer(6, QStringLiteral("Jonction: ") + J_mem->TexteInfo());
        return;
    }
    if ((L_mem = ChercherLabel(p))) {
        montrer(9, QStringLiteral("Label: ") + L_mem->TexteInfo());
        return;
    }
    if ((Dat_mem = ChercherDat(p, q, pos, genre))) {
        // The other kinds (double arrows, dimensions) have no cursor of
        // their own: the cursor stays as it was.
        const int curseur = genre == dat_fct ? 28 : genre == dat_flV ? 22 : genre == dat_flI ? 24 : -1;
        montrer(curseur, QStringLiteral("Dessin Dat: ") + Dat_mem->TexteInfo(TexteFolio(Dat_mem->Folio(), 3)));
        return;
    }
    if ((F1_mem = ChercherFil(p, pos))) {
        montrer(11, QStringLiteral("Fil: ") + F1_mem->TexteInfo());
        return;
    }
    if ((F1_mem = ChercherBus(p, pos))) {
        montrer(13, QStringLiteral("Bus: ") + F1_mem->TexteInfo());
        return;
    }
    if ((E_mem = ChercherEntreBus(p, pos))) {
        montrer(10, QStringLiteral("Entrée de bus: ") + E_mem->TexteInfo());
        return;
    }
    if ((T_mem = ChercherTexte(q))) {
        montrer(18, QStringLiteral("Texte: ") + T_mem->TexteInfo(TexteFolio(T_mem->Folio(), 3)));
        return;
    }
    if ((Dst_mem = ChercherDst(p, q, pos, genre))) {
        const int curseur = genre == dst_rect   ? 34
                            : genre == dst_recA ? 33
                            : genre == dst_lign ? 38
                            : genre == dst_cerc ? 44
                                                : -1;
        montrer(curseur, QStringLiteral("Dessin Dst: ") + Dst_mem->TexteInfo(TexteFolio(Dst_mem->Folio(), 0)));
        return;
    }
    zone->setCursor(Qt::ArrowCursor);
    AfficherBarreEtat(QString());
}

void TChild::AfficherMenuAction()
{
    AfficherMenuAction(QCursor::pos());
}

void TChild::AfficherMenuAction(QPoint APointeurGlobal)
{
    if (!Options.PopupAction)
        return;
    IMDIEditeur* mdi = MDIEditeur();
    if (!mdi)
        return;
    // A menu that closes with the button's release opens off the pointer, so
    // that the release does not pick its first item.
    mdi->AfficherMenuAction(Options.Souris.ResterAffiche ? APointeurGlobal : APointeurGlobal - QPoint(50, 20));
}

// ---- keys ----

void TChild::FormKeyDown(int Key, Qt::KeyboardModifiers Shift)
{
    (void)Shift;
    ToucheOK = true;
    switch (Key) {
    case Qt::Key_Escape:
        ToucheESC();
        break;
    case Qt::Key_PageUp:
        ChangerFolioPrecedent();
        break;
    case Qt::Key_PageDown:
        ChangerFolioSuivant();
        break;
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down: {
        QScrollBar* b = (Key == Qt::Key_Left || Key == Qt::Key_Right) ? SB->horizontalScrollBar()
                                                                      : SB->verticalScrollBar();
        const int pas = b->singleStep();
        b->setValue((Key == Qt::Key_Left || Key == Qt::Key_Up) ? b->value() - pas : b->value() + pas);
        Rafraichir(false);
        break;
    }
    default:
        ToucheOK = false;
        break;
    }
}

void TChild::ToucheESC()
{
    if (Mode == mDeplacer && Valide) {
        // The drag is abandoned: the document as it was when it started.
        AbandonnerDeplacer();
        Valide = false;
        if (IMDIEditeur* mdi = MDIEditeur())
            mdi->PositionnerBoutonsMode(600);
        BtnSB(600, true, mDeplacer);
        return;
    }
    if (!TerminerMode(true))
        MessageBarreEtat(TexteTerminerAction);
}

void TChild::FormKeyPress(QChar Key)
{
    if (ToucheOK)
        return;
    const int x = FPointSouris.x();
    const int y = FPointSouris.y();
    TPoint p;
    EcranVersSchema(x, y, p, 2);
    const QChar petite = Key;
    if (Key >= u'a' && Key <= u'z')
        Key = Key.toUpper();
    // One rule for keys, menus and buttons: a key that runs a command ends
    // the action under way first (a ghost erased, a carried part dropped) and
    // waits while it will not end (a move under way); the keys that change
    // only what is shown (view, clearing highlights and markers, crosses,
    // journal, information) leave it be, and the mirror keys act on a
    // carried symbol. Highlighting a net waits like a command.
    double zoom = 0;
    switch (Key.unicode()) {
    case u' ':
        Rafraichir(false);
        break;
    case u'*':
        Btn_VueEntier();
        break;
    case u'/':
        Btn_VueFeu();
        break;
    case u'+':
    case u'-': {
        const bool plus = Key == u'+';
        if (!(plus ? ZoomSuperieur(zoom, Zoom) : ZoomInferieur(zoom, Zoom))) {
            MessageBarreEtat(plus ? QStringLiteral("Pas de zoom supérieur") : QStringLiteral("Pas de zoom inférieur"));
            break;
        }
        if (Options.Souris.ZoomSurCurseur) {
            ChangerZoom(zoom, true, false);
            CentrerSurPoint(p);
        } else {
            ChangerZoom(zoom, true, true);
        }
        break;
    }
    case u',':
    case u'?':
        Btn_NewSymbole135();
        break;
    case u'1':
    case u'2':
    case u'3':
    case u'4':
    case u'5':
    case u'6':
    case u'7':
    case u'8':
    case u'9':
        ChangerFolio(Key.unicode() - u'1');
        break;
    case u'B':
        ViderSurbrillance();
        Rafraichir(false);
        break;
    case u'D': {
        if (!TerminerActionAvantCommande())
            break;
        const QString question = QStringLiteral("Modifier la couleur de TOUS les symboles ( bleu ) ?");
        if (AfficherMessageDlg(question, mtConfirmation, mbYesNo, 0) == mrYes) {
            Sauver(question);
            Sch->ModifierColorSymbole(0x800000);
            Rafraichir(false);
            FichierSale();
        }
        break;
    }
    case u'E':
        CentrerSurPoint(p);
        break;
    case u'H':
        if (petite == u'h') {
            Croix.Visible = true;
            BasculerCroix(x, y);
        } else {
            Croix.Visible = false;
            Croix.LPoint.Vider();
            Rafraichir(false);
        }
        break;
    case u'O': {
        if (!TerminerActionAvantCommande())
            break;
        TPoint o;
        EcranVersSchema(x, y, o, 0);
        ChangerOrigine(o);
        break;
    }
    case u'P':
        Journal.Afficher();
        break;
    case u'R': {
        if (!TerminerActionAvantCommande())
            break;
        if (RepeatEn.Ctr == 0 && !Ent2->Repeter(*Ent1, RepeatEn)) {
            MessageBarreEtat(QStringLiteral("Placement automatique impossible"));
            break;
        }
        if (RepeatEn.Ctr == 0)
            Sauver(QStringLiteral("Répétition Entrée de bus"));
        auto e = std::make_unique<TEntreBus>(Sch->Dive.FActif);
        e->A1 = Ent1->A1;
        e->A2 = Ent1->A2;
        ++RepeatEn.Ctr;
        e->Deplacer(TPoint(RepeatEn.Ctr * RepeatEn.IncX, RepeatEn.Ctr * RepeatEn.IncY));
        e->Sens = RepeatEn.Sens;
        e->Taille = RepeatEn.Taille;
        e->Text = RepeatEn.Fixe + QString::number(RepeatEn.IncV * RepeatEn.Ctr + RepeatEn.Ini);
        e->Police = Ent1->Police;
        Sch->ListE.Add(e.release());
        // Drawn by the repaint, with every other object of the sheet.
        Rafraichir(false);
        FichierSale();
        break;
    }
    case u'J': {
        // The junction tool's click at the cursor, whatever the mode.
        if (!TerminerActionAvantCommande())
            break;
        TEvenementSouris clic;
        clic.Bouton = Qt::LeftButton;
        clic.Boutons = Qt::LeftButton;
        clic.X = x;
        clic.Y = y;
        clic.Ecran = SB->viewport()->mapToGlobal(FPointSouris);
        JonctionNewDown(clic);
        break;
    }
    case u'X':
        // The net search fills the work lists a drag may be using.
        if (TerminerActionAvantCommande())
            MettreEnBrillanceReseau(p);
        break;
    case u'L':
        LocaliserCartouche();
        break;
    case u'C':
        MenuEffacerVRE();
        break;
    case u'M':
        // "M" mirrors top to bottom, "m" left to right: the ghost being
        // placed, the symbol the move tool carries, otherwise the symbol
        // under the cursor.
        if (Mode == mSymboleNew && Valide) {
            MiroirSymboleNew(petite == u'm');
            break;
        }
        if (Mode == mDeplacer && Valide && IndiceDep == 60) {
            MiroirSymbolePorte(petite == u'm');
            break;
        }
        if (!TerminerActionAvantCommande())
            break;
        {
            int indBro = -1;
            int numChamp = -1;
            TSymbole* s = ChercherSymbole(p, TPoint(x, y), indBro, numChamp, true);
            if (!s) {
                MessageBarreEtat(QStringLiteral("il n'y a pas de symbole ici"));
                break;
            }
            MiroirSymbole(*s, petite == u'm');
        }
        break;
    case u'N':
        Btn_NewSymbole100();
        break;
    case u'W':
        if (TerminerActionAvantCommande())
            MenuCopierSchemaEntier();
        break;
    case u'T':
        Btn_Info();
        break;
    default:
        MessageBarreEtat(QStringLiteral("Touche non active"));
        break;
    }
}

bool TChild::TraiterTouche(QKeyEvent* e)
{
    if (e->modifiers() & ModificateursCommande)
        return false;
    const bool caractere = !e->text().isEmpty() && e->text().at(0).isPrint();
    if (e->type() == QEvent::ShortcutOverride) {
        // The sheet's keys are the window's: no shortcut of the main window
        // may take them.
        if (caractere || ToucheDeplacement(e->key())) {
            e->accept();
            return true;
        }
        return false;
    }
    if (e->type() != QEvent::KeyPress)
        return false;
    if (!caractere && !ToucheDeplacement(e->key()))
        return false;
    const int key = e->key();
    const Qt::KeyboardModifiers shift = e->modifiers();
    const QChar c = caractere ? e->text().at(0) : QChar();
    ExecuterGarde([&] {
        FormKeyDown(key, shift);
        if (!ToucheOK && caractere)
            FormKeyPress(c);
    });
    e->accept();
    return true;
}

bool TChild::TraiterSouris(QMouseEvent* e)
{
    TEvenementSouris s;
    s.Bouton = e->button();
    s.Boutons = e->buttons();
    s.Shift = e->modifiers();
    const QPoint p = e->position().toPoint();
    s.X = p.x();
    s.Y = p.y();
    s.Ecran = e->globalPosition().toPoint();
    switch (e->type()) {
    case QEvent::MouseButtonPress:
        ExecuterGarde([&] { SBMouseDown(s); });
        break;
    case QEvent::MouseButtonDblClick:
        // The double click comes first, then the press it also is.
        ExecuterGarde([&] {
            SBDblClick();
            SBMouseDown(s);
        });
        break;
    case QEvent::MouseMove:
        ExecuterGarde([&] { SBMouseMove(s); });
        break;
    case QEvent::MouseButtonRelease:
        ExecuterGarde([&] { SBMouseUp(s); });
        break;
    default:
        return false;
    }
    e->accept();
    return true;
}

bool TChild::event(QEvent* e)
{
    // Keys that a part of the window let through (the rulers, the window
    // itself) act on the sheet as well.
    if ((e->type() == QEvent::KeyPress || e->type() == QEvent::ShortcutOverride)
        && TraiterTouche(static_cast<QKeyEvent*>(e)))
        return true;
    return QWidget::event(e);
}

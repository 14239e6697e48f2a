/*
 * Maps each edit mode to its definition: tool tag, button hints, cursor, end rules and the
 * handlers that the drawing area's mouse events go to. DefinitionMode builds one static table on
 * its first call. Its handlers are captureless lambdas stored as plain function pointers, and each
 * forwards one event, or the mode's end, to a TChild method. The rows are looked up by the mode's
 * numeric value. An out-of-range mode falls back to the mNul row, whose down handler only opens
 * the popup or reports an inactive button.
 */
#include "editor/modes.h"

#include "editor/child.h"

#include <array>

// Boutons must equal the single flag AButton, so a right press while the left button is held
// fails. The mask tests Shift, Ctrl, Alt and Meta only, so keypad or group-switch flags do not
// stop a match.
bool TEvenementSouris::Exactement(Qt::MouseButton AButton) const
{
    return Boutons == Qt::MouseButtons(AButton)
           && (Shift & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) == 0;
}

namespace {

/// The right button opens the action popup; any other says the button does
/// nothing here (no tool, or the information mode).
void MenuOuBoutonNonActif(TChild& c, const TEvenementSouris& e)
{
    // Exactement rules out a right press with a modifier or with another button held. Such a press
    // gets the status-bar message, as any left or middle press does.
    if (e.Exactement(Qt::RightButton))
        c.AfficherMenuAction(e.Ecran);
    else
        MessageBarreEtat(QStringLiteral("Bouton non actif actuellement"));
}

/// The view tools' right button opens the action popup.
bool MenuDroit(TChild& c, const TEvenementSouris& e)
{
    // Returns whether it took the event, so each view tool's down handler passes only the other
    // presses on to its tool. A right press with Ctrl or Shift held is not taken and reaches the
    // tool.
    if (!e.Exactement(Qt::RightButton))
        return false;
    c.AfficherMenuAction(e.Ecran);
    return true;
}

}  // namespace

// Every handler below is a function-local static built once. The table holds their
// function-pointer values, and the returned reference stays valid for the rest of the program.
const TDefinitionMode& DefinitionMode(TMode M)
{
    // The lambdas run with this function's access to the window (a friend).
    using E = const TEvenementSouris&;
    // The view tools (zoom area, hand, origin) keep an unmodified right press for the popup menu.
    // Any other press goes to the tool with its button, modifiers and pixel point.
    static const TGestionnaireSouris ZoomDown = [](TChild& c, E e) {
        if (!MenuDroit(c, e))
            c.ZoomZoneDown(e.Bouton, e.Shift, e.X, e.Y);
    };
    // A move carries no pressed button, so the held set Boutons is what tells the zoom drag
    // whether a button is still down.
    static const TGestionnaireSouris ZoomMove = [](TChild& c, E e) { c.ZoomZoneMove(e.Boutons, e.X, e.Y); };
    static const TGestionnaireSouris ZoomUp = [](TChild& c, E e) { c.ZoomZoneUp(e.X, e.Y); };
    static const TGestionnaireSouris MainDown = [](TChild& c, E e) {
        if (!MenuDroit(c, e))
            c.MainDown(e.Bouton, e.Shift, e.X, e.Y);
    };
    static const TGestionnaireSouris MainMove = [](TChild& c, E e) { c.MainMove(e.Boutons, e.X, e.Y); };
    // The hand tool's release needs nothing from the event: MainUp takes no arguments.
    static const TGestionnaireSouris MainUp = [](TChild& c, E) { c.MainUp(); };
    static const TGestionnaireSouris OrigineDown = [](TChild& c, E e) {
        if (!MenuDroit(c, e))
            c.ChangerOrigineDown(e.Bouton, e.Shift, e.X, e.Y);
    };
    // The information mode reacts only to moves. Its down handler is the shared
    // MenuOuBoutonNonActif, so a left click there only reports an inactive button.
    static const TGestionnaireSouris RenseignerMove = [](TChild& c, E e) { c.RenseignerMove(e.X, e.Y); };
    // End handlers take no event: they run when the mode is left, not on a mouse event. The
    // table's last two flags decide whether that happens at all.
    static const TGestionnaireFin DstFin = [](TChild& c) { c.DstNewFin(); };
    static const TGestionnaireFin DatFin = [](TChild& c) { c.DatNewFin(); };
    static const TGestionnaireSouris SymboleDown = [](TChild& c, E e) { c.SymboleNewDown(e); };
    static const TGestionnaireSouris SymboleMove = [](TChild& c, E e) { c.SymboleNewMove(e.X, e.Y); };
    // The only end handler that sets a window field instead of calling a method.
    // ActionScinderConducteur goes back to -1 on every exit from the split mode, since that row
    // has FinToujours set.
    static const TGestionnaireFin ScinderFin = [](TChild& c) { c.ActionScinderConducteur = -1; };
    // The drawing tools from here on get the whole event. The view tools above get separate fields
    // because their TChild methods take button, modifiers and coordinates one by one.
    static const TGestionnaireSouris FilDown = [](TChild& c, E e) { c.FilNewDown(e); };
    static const TGestionnaireSouris FilMove = [](TChild& c, E e) { c.FilNewMove(e); };
    static const TGestionnaireFin FilFin = [](TChild& c) { c.FilNewFin(); };
    static const TGestionnaireSouris BusDown = [](TChild& c, E e) { c.BusNewDown(e); };
    static const TGestionnaireSouris BusMove = [](TChild& c, E e) { c.BusNewMove(e); };
    static const TGestionnaireFin BusFin = [](TChild& c) { c.BusNewFin(); };
    static const TGestionnaireSouris JonctionDown = [](TChild& c, E e) { c.JonctionNewDown(e); };
    static const TGestionnaireSouris JonctionMove = [](TChild& c, E e) { c.JonctionNewMove(e); };
    // The label mode has only a down handler of its own. Its table row reuses JonctionMove for
    // moves.
    static const TGestionnaireSouris LabelDown = [](TChild& c, E e) { c.LabelNewDown(e); };
    static const TGestionnaireSouris EntreBusDown = [](TChild& c, E e) { c.EntreBusNewDown(e); };
    static const TGestionnaireSouris EntreBusMove = [](TChild& c, E e) { c.EntreBusNewMove(e); };
    static const TGestionnaireFin EntreBusFin = [](TChild& c) { c.EntreBusNewFin(); };
    static const TGestionnaireSouris ScinderDown = [](TChild& c, E e) { c.ScinderConducteurDown(e); };
    static const TGestionnaireSouris ScinderMove = [](TChild& c, E e) { c.ScinderConducteurMove(e); };
    static const TGestionnaireSouris DeplacerDown = [](TChild& c, E e) { c.DeplacerDown(e); };
    static const TGestionnaireSouris DeplacerMove = [](TChild& c, E e) { c.DeplacerMove(e); };
    static const TGestionnaireSouris DeplacerUp = [](TChild& c, E e) { c.DeplacerUp(e); };
    static const TGestionnaireFin DeplacerFin = [](TChild& c) { c.DeplacerFin(); };
    static const TGestionnaireSouris TexteDown = [](TChild& c, E e) { c.TexteNewDown(e); };
    static const TGestionnaireSouris TexteMove = [](TChild& c, E e) { c.TexteNewMove(e); };
    static const TGestionnaireSouris ZoneTDown = [](TChild& c, E e) { c.ZoneTexteNewDown(e); };
    static const TGestionnaireSouris ZoneTMove = [](TChild& c, E e) { c.ZoneTexteNewMove(e); };
    static const TGestionnaireSouris NoteDown = [](TChild& c, E e) { c.ZoneNoteNewDown(e); };
    static const TGestionnaireSouris NoteMove = [](TChild& c, E e) { c.ZoneNoteNewMove(e); };
    static const TGestionnaireFin PlacementFin = [](TChild& c) { c.PlacementTexteFin(); };
    static const TGestionnaireSouris DstDown = [](TChild& c, E e) { c.DstNewDown(e); };
    static const TGestionnaireSouris DstMove = [](TChild& c, E e) { c.DstNewMove(e); };
    static const TGestionnaireSouris SupprimerDown = [](TChild& c, E e) { c.SupprimerDown(e); };
    static const TGestionnaireSouris SupprimerMove = [](TChild& c, E e) { c.SupprimerMove(e); };
    static const TGestionnaireSouris ModifierDown = [](TChild& c, E e) { c.ModifierDown(e); };
    static const TGestionnaireSouris ModifierMove = [](TChild& c, E e) { c.ModifierMove(e); };
    static const TGestionnaireFin ModifierFin = [](TChild& c) { c.ModifierFin(); };
    static const TGestionnaireSouris CopierMEFDown = [](TChild& c, E e) { c.CopierMiseEnFormeDown(e); };
    static const TGestionnaireSouris CopierMEFMove = [](TChild& c, E e) { c.CopierMiseEnFormeMove(e); };
    static const TGestionnaireFin CopierMEFFin = [](TChild& c) { c.CopierMiseEnFormeFin(); };
    static const TGestionnaireSouris BlockCopierDown = [](TChild& c, E e) { c.BlockCopierDown(e); };
    static const TGestionnaireSouris BlockCopierMove = [](TChild& c, E e) { c.BlockCopierMove(e); };
    static const TGestionnaireSouris BlockCopierUp = [](TChild& c, E e) { c.BlockCopierUp(e); };
    static const TGestionnaireSouris BlockDeplacerDown = [](TChild& c, E e) { c.BlockDeplacerDown(e); };
    static const TGestionnaireSouris BlockDeplacerMove = [](TChild& c, E e) { c.BlockDeplacerMove(e); };
    static const TGestionnaireSouris BlockDeplacerUp = [](TChild& c, E e) { c.BlockDeplacerUp(e); };
    // One pair of handlers outlines a block for four modes: block delete, block write, menu copy
    // and menu cut. Only their Up handler differs, and it decides what happens to the outlined
    // block.
    static const TGestionnaireSouris DelimiterDown = [](TChild& c, E e) { c.DelimiterBlockDown(e); };
    static const TGestionnaireSouris DelimiterMove = [](TChild& c, E e) { c.DelimiterBlockMove(e); };
    static const TGestionnaireSouris BlockSupprimerUp = [](TChild& c, E e) { c.BlockSupprimerUp(e); };
    static const TGestionnaireSouris BlockEcrireUp = [](TChild& c, E e) { c.BlockEcrireUp(e); };
    static const TGestionnaireSouris BlockOuvrirDown = [](TChild& c, E e) { c.BlockOuvrirDown(e); };
    static const TGestionnaireSouris BlockOuvrirMove = [](TChild& c, E e) { c.BlockOuvrirMove(e); };
    static const TGestionnaireSouris CopierBlocUp = [](TChild& c, E e) { c.MenuCopierBlocUp(e); };
    static const TGestionnaireSouris CouperBlocUp = [](TChild& c, E e) { c.MenuCouperBlocUp(e); };
    static const TGestionnaireSouris CollerBlocDown = [](TChild& c, E e) { c.MenuCollerBlocDown(e); };
    static const TGestionnaireSouris CollerBlocMove = [](TChild& c, E e) { c.MenuCollerBlocMove(e); };
    // Dereferences EtatEditeur.BlocTravail, so the work block must exist whenever block copy or
    // block open is left. Both rows set FinToujours, so this runs even with no action under way.
    static const TGestionnaireFin BlocTravailFin = [](TChild& c) { c.EffacerBlock(*EtatEditeur.BlocTravail); };
    // Block move ends with AnnulerDeplacerBlock on the same work block. Its row also sets
    // FinToujours, so the work block must exist here too.
    static const TGestionnaireFin BlocDeplacerFin = [](TChild& c) { c.AnnulerDeplacerBlock(*EtatEditeur.BlocTravail); };
    // Paste clears the clipboard block, not the work block. EtatEditeur.BlocPressePapier must
    // therefore be non-null whenever the paste mode is left.
    static const TGestionnaireFin CollerFin = [](TChild& c) { c.EffacerBlock(*EtatEditeur.BlocPressePapier); };
    static const TGestionnaireSouris CourbeDown = [](TChild& c, E e) { c.CourbeNewDown(e); };
    static const TGestionnaireSouris CourbeMove = [](TChild& c, E e) { c.CourbeNewMove(e); };
    static const TGestionnaireFin CourbeFin = [](TChild& c) { c.CourbeNewFin(); };
    static const TGestionnaireSouris DatDown = [](TChild& c, E e) { c.DatNewDown(e); };
    static const TGestionnaireSouris DatMove = [](TChild& c, E e) { c.DatNewMove(e); };
    static const TGestionnaireSouris LogoDown = [](TChild& c, E e) { c.LogoNewDown(e); };
    static const TGestionnaireSouris LogoMove = [](TChild& c, E e) { c.LogoNewMove(e); };

    // Hint texts shared by several rows. They are built on every call, but only the first call's
    // values reach the static table, since its initializer runs once. Rows with no hint use {} (an
    // empty string), and a cursor of -1 leaves the cursor as it is.
    const QString placer = QStringLiteral("Placer");
    const QString annuler = QStringLiteral("Annuler");
    const QString debuter = QStringLiteral("Débuter/Terminer");
    const QString copier = QStringLiteral("Copier");
    const QString delimiter = QStringLiteral("Délimiter");
    const QString tourner90 = QStringLiteral("Tourner de 90°");
    const QString angle = QStringLiteral("Nouvel angle");

    // mode, tag, BG, BD, cursor, kept while an action is under way, end
    // always, down, move, up, end.
    static const std::array<TDefinitionMode, NombreModes> table{{
        {mNul, -1, {}, {}, -1, false, false, MenuOuBoutonNonActif, nullptr, nullptr, nullptr},
        {mFilNew, 400, angle, QStringLiteral("Nouveau fil"), -1, false, false, FilDown, FilMove, nullptr, FilFin},
        {mJonctionNew, 402, placer, {}, -1, true, false, JonctionDown, JonctionMove, nullptr, nullptr},
        {mLabelNew, 403, placer, {}, -1, false, false, LabelDown, JonctionMove, nullptr, nullptr},
        {mBusNew, 405, angle, QStringLiteral("Nouveau bus"), -1, false, false, BusDown, BusMove, nullptr, BusFin},
        {mSymboleNew, -1, placer, QStringLiteral("Tourner de 90° \\ M,m:Mirroir H & V"), -1, false, false, SymboleDown,
         SymboleMove, nullptr, nullptr},
        {mEntreBusNew, 406, placer, annuler, -1, false, false, EntreBusDown, EntreBusMove, nullptr, EntreBusFin},
        {mTexteNew, 901, placer, QStringLiteral("Tourner de 45°"), -1, false, false, TexteDown, TexteMove, nullptr,
         PlacementFin},
        {mDeplacer, 600, {}, {}, -1, true, true, DeplacerDown, DeplacerMove, DeplacerUp, DeplacerFin},
        {mModifier, 603, {}, {}, 59, false, true, ModifierDown, ModifierMove, nullptr, ModifierFin},
        {mSupprimer, 601, {}, {}, 60, false, false, SupprimerDown, SupprimerMove, nullptr, nullptr},
        {mZoomZone, 201, QStringLiteral("Zoomer"), {}, 8, true, false, ZoomDown, ZoomMove, ZoomUp, nullptr},
        {mMain, 205, QStringLiteral("Glisser"), {}, -1, false, false, MainDown, MainMove, MainUp, nullptr},
        {mZoneTexteNew, 910, placer, QStringLiteral("Fin"), -1, false, false, ZoneTDown, ZoneTMove, nullptr,
         PlacementFin},
        {mZoneNoteNew, 912, {}, {}, -1, false, false, NoteDown, NoteMove, nullptr, PlacementFin},
        {mNewDst_rect, 903, debuter, annuler, -1, false, false, DstDown, DstMove, nullptr, DstFin},
        {mNewDst_recA, 904, debuter, annuler, -1, false, false, DstDown, DstMove, nullptr, DstFin},
        {mNewDst_lign, 902, debuter, annuler, -1, false, false, DstDown, DstMove, nullptr, DstFin},
        {mNewDst_cerc, 911, debuter, annuler, -1, false, false, DstDown, DstMove, nullptr, DstFin},
        {mNewDCourbe, 913, debuter, annuler, -1, false, true, CourbeDown, CourbeMove, nullptr, CourbeFin},
        {mNewDat_fct, 905, debuter, annuler, -1, false, false, DatDown, DatMove, nullptr, DatFin},
        {mNewDat_V, 906, debuter, annuler, -1, false, false, DatDown, DatMove, nullptr, DatFin},
        {mNewDat_I, 907, debuter, annuler, -1, false, false, DatDown, DatMove, nullptr, DatFin},
        {mLogoNew, 909, placer, {}, -1, false, false, LogoDown, LogoMove, nullptr, nullptr},
        {mChangerOrigine,
         1102,
         QStringLiteral("Placer l'origine"),
         {},
         -1,
         false,
         false,
         OrigineDown,
         nullptr,
         nullptr,
         nullptr},
        // The block modes' end handlers also reset the gesture's flags, so
        // they run whether or not an action is under way.
        {mBlockCopier, 700, copier, tourner90, 7, false, true, BlockCopierDown, BlockCopierMove, BlockCopierUp,
         BlocTravailFin},
        {mBlockDeplacer, 701, delimiter, tourner90, 7, false, true, BlockDeplacerDown, BlockDeplacerMove,
         BlockDeplacerUp, BlocDeplacerFin},
        {mBlockSupprimer, 702, delimiter, {}, 7, false, false, DelimiterDown, DelimiterMove, BlockSupprimerUp, nullptr},
        {mBlockEcrire, 703, delimiter, {}, 7, false, false, DelimiterDown, DelimiterMove, BlockEcrireUp, nullptr},
        {mBlockOuvrir, 704, copier, tourner90, -1, false, true, BlockOuvrirDown, BlockOuvrirMove, nullptr,
         BlocTravailFin},
        {mMenuCopierBloc, 61, delimiter, {}, 7, true, false, DelimiterDown, DelimiterMove, CopierBlocUp, nullptr},
        {mMenuCollerBloc, 62, placer, tourner90, -1, false, true, CollerBlocDown, CollerBlocMove, nullptr, CollerFin},
        {mMenuCouperBloc, 63, delimiter, {}, 7, false, false, DelimiterDown, DelimiterMove, CouperBlocUp, nullptr},
        {mRenseigner, 1100, {}, {}, -1, false, false, MenuOuBoutonNonActif, RenseignerMove, nullptr, nullptr},
        {mCopierMiseEnForme,
         604,
         QStringLiteral("Désigner le modèle"),
         {},
         -1,
         false,
         true,
         CopierMEFDown,
         CopierMEFMove,
         nullptr,
         CopierMEFFin},
        {mScinderConducteur, 605, QStringLiteral("Couper, scinder, ajuster et simplifier"),
         QStringLiteral("Menu : Couper, scinder ou ajuster et simplifier"), -1, false, true, ScinderDown, ScinderMove,
         nullptr, ScinderFin},
    }};
    // Row i is returned for mode value i, so the rows must stay in the order of the TMode
    // enumeration; the Mode field of each row is not read here. A mode past the last row falls
    // back to row 0 (mNul). So does a negative one: -1 turns into the largest size_t.
    const std::size_t i = std::size_t(M);
    // The index is already clamped, so at() never throws here.
    return table.at(i < table.size() ? i : 0);
}

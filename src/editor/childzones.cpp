#include "editor/child.h"

#include "editor/boitestexte.h"
#include "foundation/fichiers.h"
#include "foundation/messages.h"
#include "foundation/textes.h"
#include "model/folio.h"
#include "model/texte.h"
#include "model/zonetexte.h"
#include "schematic/schema.h"
#include "schematic/zonenote.h"

// Following the web link written in a text, a zone or a note (Ctrl + click
// in the tools that would otherwise move, change or delete it).

void TChild::SuivreLienWeb(bool ATrouve, const QString& ALien)
{
    if (ATrouve)
        OuvrirLienInternet(ALien);
    else
        AfficherMessageDlg(QStringLiteral("Aucun lien internet dans ce texte."), mtWarning, mbOK, 0);
}

void TChild::SuivreLienTexte(const TTexte& T)
{
    QString lien;
    const bool trouve = EstAdresseWeb(T.Text[0], lien);
    SuivreLienWeb(trouve, lien);
}

void TChild::SuivreLienZone(const TZoneTexte& Z)
{
    QString lien;
    const bool trouve = Z.HasLienWeb(lien);
    SuivreLienWeb(trouve, lien);
}

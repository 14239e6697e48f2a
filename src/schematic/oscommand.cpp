/*
 * Reads, copies and writes one simulation command line placed on a sheet. Its record line holds
 * the folio, then the text, then a closing 0 field, and is read back by field position.
 */
#include "schematic/oscommand.h"

#include "foundation/champs.h"
#include "model/champsligne.h"

TOSCommand::TOSCommand(const QString& LigneFichier)
{
    const TListeChamps f = ChampsLigne(LigneFichier);
    SetFolio(f.Entier(0));
    Text = f[1];
}

void TOSCommand::Assign(const TAncetre& Source)
{
    const TOSCommand& s = TranstypageVerifie<TOSCommand>(Source);
    TAvecFolio::Assign(s);
    Text = s.Text;
}

TOSCommand* TOSCommand::Dupliquer() const
{
    // Built with the folio, then Assign copies the folio and Text again through the checked cast.
    TOSCommand* c = new TOSCommand(GetFolio());
    c->Assign(*this);
    return c;
}

QString TOSCommand::EcrireFichier() const
{
    return ChampEntier(GetFolio()) + ChampTexteSur(Text) + ChampEntier(0);
}

/*
 * Groups symbol names by value into parts-list lines and writes them out as text or CSV. FListe
 * owns the lines in creation order, and FIndexValeur maps each value to its line. AddNewSimple and
 * AddNewCIPorte therefore find an existing line by hash lookup and create one only for a value not
 * seen yet. NomExiste instead scans the lines in order.
 */
#include "dialogs/enrnomenclature.h"

#include "dialogs/exportxls.h"
#include "foundation/fichieratomique.h"

QString TEnrNomenclature::ListeDesNoms() const
{
    return Nom.join(QStringLiteral(", "));
}

QString TEnrNomenclature::Text(bool AUseTab) const
{
    const QString compte = QString::number(Nom.size()) + QStringLiteral(" x ") + Valeur;
    return ListeDesNoms() + (AUseTab ? QStringLiteral("\t\t") : QStringLiteral(": ")) + compte;
}

QString TEnrNomenclature::ExportCVS(const QString& ASeparateur) const
{
    // The count is written as a bare number; the names and the value go through ChampCSV, which
    // quotes a field holding ";", a quote or a line break.
    return ChampCSV(ListeDesNoms()) + ASeparateur + QString::number(Nom.size()) + ASeparateur + ChampCSV(Valeur);
}

TEnrNomenclature* TListEnrNomenclature::ValeurExiste(const QString& AValeur) const
{
    return FIndexValeur.value(AValeur, nullptr);
}

TEnrNomenclature* TListEnrNomenclature::NomExiste(const QString& ANom) const
{
    for (const auto& e : FListe)
        if (!e->Nom.isEmpty() && e->Nom.first() == ANom)
            return e.get();
    return nullptr;
}

void TListEnrNomenclature::AddNewSimple(const QString& ANom, const QString& AValeur)
{
    if (TEnrNomenclature* e = ValeurExiste(AValeur)) {
        e->Nom << ANom;
        return;
    }
    auto e = std::make_unique<TEnrNomenclature>();
    e->Nom << ANom;
    e->Valeur = AValeur;
    // Each appended line must enter the index, and Clear empties both containers, or ValeurExiste
    // would miss lines or point at freed ones.
    FIndexValeur.insert(AValeur, e.get());
    FListe.push_back(std::move(e));
}

void TListEnrNomenclature::AddNewCIPorte(const QString& ANom, const QString& AValeur)
{
    if (TEnrNomenclature* e = ValeurExiste(AValeur)) {
        if (!e->Nom.contains(ANom, Qt::CaseInsensitive))
            e->Nom << ANom;
        return;
    }
    AddNewSimple(ANom, AValeur);
}

QString TListEnrNomenclature::Text(int Index, bool AUseTab) const
{
    return Enr(Index).Text(AUseTab);
}

void TListEnrNomenclature::ExportCSV(QStringList& ASL) const
{
    for (const auto& e : FListe)
        ASL << e->ExportCVS(QStringLiteral(";"));
}

void TListEnrNomenclature::ExportCSV(const QString& AFileName) const
{
    QStringList l;
    ExportCSV(l);
    EcrireFichierAtomique(AFileName, OctetsListeTexte(l));
}

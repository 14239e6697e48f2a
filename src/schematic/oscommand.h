#pragma once

#include "model/avecfolio.h"

#include <QString>

/// One simulation command line placed on a sheet, handed to the simulation
/// program with the netlist. It has no position: the document never moves,
/// turns or scales its command lines, and the geometric operations are left
/// to the base (they raise EAbstractError).
///
/// Record line: "folio·Text·0·", the text written through TexteChampSur.
class TOSCommand : public TAvecFolio
{
public:
    explicit TOSCommand(int AFolio = 0) : TAvecFolio(AFolio) {}
    /// Reads fields 0 and 1 of a record line (EListError, EConvertError).
    explicit TOSCommand(const QString& LigneFichier);

    QString Text;

    /// Folio and Text; Source must be a TOSCommand.
    void Assign(const TAncetre& Source) override;
    TOSCommand* Dupliquer() const override;

    QString EcrireFichier() const;
    /// The command itself.
    QString TexteInfo() const { return Text; }

protected:
    TOSCommand(const TOSCommand&) = default;
    TOSCommand& operator=(const TOSCommand&) = default;
};

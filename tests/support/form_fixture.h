#pragma once
// A window on the services double, and a way to lay out its fields without
// the change handling clearing the other format.

#include "fake_services.h"
#include "window/form1.h"

#include <QLineEdit>
#include <QStringList>
#include <memory>

namespace maillor {

struct FormFixture {
    FakeServices services;
    std::unique_ptr<Form1> form = std::make_unique<Form1>(services);

    // Writes the eight coordinate fields as given, clearing nothing on the way.
    void fill(const QString& grLat, const QString& grLon, const QStringList& lat,
              const QStringList& lon) {
        form->ClearOnEdit = false;
        form->Text1->setText(grLat);
        form->Text2->setText(grLon);
        for (int i = 0; i < 3; ++i) {
            form->Text3[i]->setText(lat.value(i));
            form->Text4[i]->setText(lon.value(i));
        }
        form->ClearOnEdit = true;
    }

    QStringList lat() const {
        return {form->Text3[0]->text(), form->Text3[1]->text(), form->Text3[2]->text()};
    }
    QStringList lon() const {
        return {form->Text4[0]->text(), form->Text4[1]->text(), form->Text4[2]->text()};
    }
};

} // namespace maillor

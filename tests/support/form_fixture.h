#pragma once
// The form on plain controls and the services double, and a way to lay out its
// fields without the change handling clearing the other format.

#include "fake_services.h"
#include "plain/plain_window.h"

#include <array>
#include <memory>
#include <string>

namespace maillor {

struct FormFixture {
    // The locale's separator is read at every write, so it may be set first.
    explicit FormFixture(std::string separator = ".") { services.separator = std::move(separator); }

    FakeServices services;
    std::unique_ptr<plain::PlainWindow> window = std::make_unique<plain::PlainWindow>(services);
    Form1& form = window->form();

    // Writes the eight coordinate fields as given, clearing nothing on the way.
    void fill(const std::string& grLat, const std::string& grLon,
              const std::array<std::string, 3>& lat, const std::array<std::string, 3>& lon) {
        form.ClearOnEdit = false;
        form.Text1->setText(grLat);
        form.Text2->setText(grLon);
        for (int i = 0; i < 3; ++i) {
            form.Text3[i]->setText(lat[i]);
            form.Text4[i]->setText(lon[i]);
        }
        form.ClearOnEdit = true;
    }

    std::array<std::string, 3> lat() const {
        return {form.Text3[0]->text(), form.Text3[1]->text(), form.Text3[2]->text()};
    }
    std::array<std::string, 3> lon() const {
        return {form.Text4[0]->text(), form.Text4[1]->text(), form.Text4[2]->text()};
    }
    // Text1, Text2, Text3(0..2), Text4(0..2).
    std::array<std::string, 8> fields() const {
        return {form.Text1->text(),    form.Text2->text(),    form.Text3[0]->text(),
                form.Text3[1]->text(), form.Text3[2]->text(), form.Text4[0]->text(),
                form.Text4[1]->text(), form.Text4[2]->text()};
    }
};

} // namespace maillor

#pragma once

class CMainGameLayer;

// What the card table offers the keyboard: every uncovered face-up card, the deck, each sword of
// the row and the table's buttons. Pressing one is a touch where a finger would press it, so the
// table's own rules decide what happens. D draws from the deck.
namespace table_focus {

void attach(CMainGameLayer* table);

} // namespace table_focus

#pragma once
#include <string>

class Product;

// The tutorial hints that products raise in the second to fifth restaurant:
// an arrow at the appliance or product the player needs next, or a hint
// window. Each is a table of rows; a row whose hint may no longer show, or
// whose appliance or product is missing, does nothing.

// A click on the product, before its work is queued.
void RunClickHints(Product& product);
// The product's stock has just gone down to 0.
void RunStockHints(Product& product);
// The product has entered the state.
void RunStateHints(Product& product, const std::string& state);

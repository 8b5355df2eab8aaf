#include "solver/key_search.h"

namespace sifry {

KeySearchFn FindKeySearch(KeySearch kind) {
    switch (kind) {
        case KeySearch::None:
        case KeySearch::PeriodicShift:
        case KeySearch::SubstitutionAlphabet:
            return nullptr;
    }
    return nullptr;
}

}  // namespace sifry

// The vector kernels for GFNI with AVX2: a product by a constant is one affine transformation of
// every byte, by the 8 x 8 bit matrix of that product; the product of two rows is GFNI's multiply
// in its own field (GfniRowBodies.h). Built with -mavx2 -mgfni and entered only where the
// processor has both.
#include "GfniRowBodies.h"
#include "VectorKernelTable.h"

namespace km::kernels {
namespace {

namespace bodies = vector_bodies;
namespace rows = gfni_rows;

}  // namespace

const VectorKernelTable kGfniKernels = {
    &bodies::Encode<rows::AffineProduct>,
    &bodies::Syndromes<rows::AffineProduct>,
    &bodies::AddErrorSyndromes<rows::AffineProduct>,
    &rows::FindLocatorRoots<rows::Rows32>,
    &rows::FindLocator<rows::Rows32>,
    &rows::ErrorValues<rows::Rows32>,
    &rows::ErasureLocator<rows::Rows32>,
    &rows::Multiply<rows::Rows32>,
    nullptr,
};

}  // namespace km::kernels

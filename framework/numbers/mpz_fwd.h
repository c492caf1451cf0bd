#pragma once
// mpz_class named without <gmpxx.h>: enough for declarations that take or return a big integer
// by reference or by value. The expression templates and the streams behind <gmpxx.h> stay in
// the files that do the arithmetic. A translation unit that includes both checks that the two
// agree (a redeclared alias must name the same type).

#include <gmp.h>

template <class T, class U>
class __gmp_expr;
typedef __gmp_expr<mpz_t, mpz_t> mpz_class;

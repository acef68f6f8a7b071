/*
 * Deletes the nested position, and through it the chain below.
 */
#include "JXStatementPos.h"

JXStatementPos::~JXStatementPos() { delete m_pCondPos; }

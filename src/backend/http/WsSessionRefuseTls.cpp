/*
 * Builds only the refused upgrade's answer for TLS sockets.
 */
#include "backend/http/WsSessionClose.ipp"

namespace mageborn::backend {

template void WsSession<TlsStream>::Refuse(ApiResponse, unsigned);

}  // namespace mageborn::backend

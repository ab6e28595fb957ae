/*
 * Builds only the refused upgrade's answer for unencrypted sockets.
 */
#include "backend/http/WsSessionClose.ipp"

namespace mageborn::backend {

template void WsSession<beast::tcp_stream>::Refuse(ApiResponse, unsigned);

}  // namespace mageborn::backend

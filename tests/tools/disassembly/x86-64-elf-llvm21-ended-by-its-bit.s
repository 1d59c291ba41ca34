00000000000060f0 <search_primes()>:
    60f0:      	pushq	%rbp
    60f1:      	pushq	%r15
    60f3:      	pushq	%r14
    60f5:      	pushq	%r13
    60f7:      	pushq	%r12
    60f9:      	pushq	%rbx
    60fa:      	pushq	%rax
    60fb:      	movl	$0x198e, %esi           # imm = 0x198E
    6100:      	movl	$0xfff3, %r13d          # imm = 0xFFF3
    6106:      	movabsq	$0x4000000000000000, %r15 # imm = 0x4000000000000000
    6110:      	leaq	0x1f1289(%rip), %r11    # 0x1f73a0 <base_primes>
    6117:      	movabsq	$0x5d4e8fb00bcbe61d, %rbp # imm = 0x5D4E8FB00BCBE61D
    6121:      	movabsq	$0xa7c5ac471b460, %r12  # imm = 0xA7C5AC471B460
    612b:      	movabsq	$0xa7c5ac471b46, %r10   # imm = 0xA7C5AC471B46
    6135:      	movl	$0xffe200df, %r14d      # imm = 0xFFE200DF
    613b:      	jmp	0x616b <search_primes()+0x7b>
    613d:      	nopl	(%rax)
    6140:      	addq	$0x1, %rsi
    6144:      	movq	%rsi, %rax
    6147:      	imulq	%rbp, %rax
    614b:      	addq	%r12, %rax
    614e:      	rorq	$0x5, %rax
    6152:      	cmpq	%r10, %rax
    6155:      	jbe	0x6210 <search_primes()+0x120>
    615b:      	leaq	0x2(%r13), %rax
    615f:      	cmpq	%r14, %r13
    6162:      	movq	%rax, %r13
    6165:      	jae	0x6241 <search_primes()+0x151>
    616b:      	movq	%r13, %rax
    616e:      	movq	%r15, %rdx
    6171:      	xorl	%ecx, %ecx
    6173:      	nopw	%cs:(%rax,%rax)
    617d:      	nopl	(%rax)
    6180:      	leaq	(%rcx,%rdx), %rbx
    6184:      	movq	%rax, %rdi
    6187:      	subq	%rbx, %rdi
    618a:      	jge	0x61a1 <search_primes()+0xb1>
    618c:      	sarq	%rcx
    618f:      	movq	%rdx, %rdi
    6192:      	shrq	$0x2, %rdi
    6196:      	cmpq	$0x3, %rdx
    619a:      	movq	%rdi, %rdx
    619d:      	ja	0x6180 <search_primes()+0x90>
    619f:      	jmp	0x61b0 <search_primes()+0xc0>
    61a1:      	addq	%rdx, %rbx
    61a4:      	movq	%rbx, %rcx
    61a7:      	movq	%rdi, %rax
    61aa:      	jmp	0x618c <search_primes()+0x9c>
    61ac:      	nopl	(%rax)
    61b0:      	xorl	%edx, %edx
    61b2:      	cmpq	%rcx, %rax
    61b5:      	setg	%dl
    61b8:      	addl	%edx, %ecx
    61ba:      	movl	0x4(%r11), %eax
    61be:      	cmpl	%ecx, %eax
    61c0:      	ja	0x6140 <search_primes()+0x50>
    61c6:      	movl	$0x8, %ebx
    61cb:      	nopl	(%rax,%rax)
    61d0:      	movl	%eax, %edi
    61d2:      	movq	%r13, %rax
    61d5:      	xorl	%edx, %edx
    61d7:      	divq	%rdi
    61da:      	testq	%rdx, %rdx
    61dd:      	je	0x615b <search_primes()+0x6b>
    61e3:      	cmpq	$0x6638, %rbx           # imm = 0x6638
    61ea:      	je	0x6140 <search_primes()+0x50>
    61f0:      	movl	(%r11,%rbx), %eax
    61f4:      	addq	$0x4, %rbx
    61f8:      	cmpl	%ecx, %eax
    61fa:      	jbe	0x61d0 <search_primes()+0xe0>
    61fc:      	jmp	0x6140 <search_primes()+0x50>
    6201:      	nopw	%cs:(%rax,%rax)
    620b:      	nopl	(%rax,%rax)
    6210:      	leaq	0x42e39(%rip), %rdi     # 0x49050 <template parameter object for SearchLimits{100000l, 1000000l, 15l, 4293001441l}>
    6217:      	movq	%r13, %rdx
    621a:      	movq	%r10, %r14
    621d:      	movq	%rsi, (%rsp)
    6221:      	movq	%r11, %rbx
    6224:      	callq	0xd9d0 <checkpoint_ends_run(SearchLimits const&, long, long)>
    6229:      	movq	%rbx, %r11
    622c:      	movq	(%rsp), %rsi
    6230:      	movq	%r14, %r10
    6233:      	movl	$0xffe200df, %r14d      # imm = 0xFFE200DF
    6239:      	testb	%al, %al
    623b:      	je	0x615b <search_primes()+0x6b>
    6241:      	addq	$0x8, %rsp
    6245:      	popq	%rbx
    6246:      	popq	%r12
    6248:      	popq	%r13
    624a:      	popq	%r14
    624c:      	popq	%r15
    624e:      	popq	%rbp
    624f:      	retq

0000000000006250 <search_primes_for_worker(WorkerProgress&)>:
    6250:      	pushq	%rbp
    6251:      	pushq	%r15
    6253:      	pushq	%r14
    6255:      	pushq	%r13
    6257:      	pushq	%r12
    6259:      	pushq	%rbx
    625a:      	pushq	%rax
    625b:      	movq	%rdi, (%rsp)
    625f:      	movl	$0x198e, %ebp           # imm = 0x198E
    6264:      	movl	$0xfff3, %ebx           # imm = 0xFFF3
    6269:      	movabsq	$0x4000000000000000, %r10 # imm = 0x4000000000000000
    6273:      	leaq	0x1f1126(%rip), %r14    # 0x1f73a0 <base_primes>
    627a:      	movabsq	$0x5d4e8fb00bcbe61d, %r12 # imm = 0x5D4E8FB00BCBE61D
    6284:      	movabsq	$0xa7c5ac471b460, %r13  # imm = 0xA7C5AC471B460
    628e:      	movabsq	$0xa7c5ac471b46, %r11   # imm = 0xA7C5AC471B46
    6298:      	movl	$0xffe200df, %r15d      # imm = 0xFFE200DF
    629e:      	jmp	0x62cb <search_primes_for_worker(WorkerProgress&)+0x7b>
    62a0:      	addq	$0x1, %rbp
    62a4:      	movq	%rbp, %rax
    62a7:      	imulq	%r12, %rax
    62ab:      	addq	%r13, %rax
    62ae:      	rorq	$0x5, %rax
    62b2:      	cmpq	%r11, %rax
    62b5:      	jbe	0x6370 <search_primes_for_worker(WorkerProgress&)+0x120>
    62bb:      	leaq	0x2(%rbx), %rax
    62bf:      	cmpq	%r15, %rbx
    62c2:      	movq	%rax, %rbx
    62c5:      	jae	0x63a7 <search_primes_for_worker(WorkerProgress&)+0x157>
    62cb:      	movq	%rbx, %rax
    62ce:      	movq	%r10, %rdx
    62d1:      	xorl	%ecx, %ecx
    62d3:      	nopw	%cs:(%rax,%rax)
    62dd:      	nopl	(%rax)
    62e0:      	leaq	(%rcx,%rdx), %rsi
    62e4:      	movq	%rax, %rdi
    62e7:      	subq	%rsi, %rdi
    62ea:      	jge	0x6301 <search_primes_for_worker(WorkerProgress&)+0xb1>
    62ec:      	sarq	%rcx
    62ef:      	movq	%rdx, %rsi
    62f2:      	shrq	$0x2, %rsi
    62f6:      	cmpq	$0x3, %rdx
    62fa:      	movq	%rsi, %rdx
    62fd:      	ja	0x62e0 <search_primes_for_worker(WorkerProgress&)+0x90>
    62ff:      	jmp	0x6310 <search_primes_for_worker(WorkerProgress&)+0xc0>
    6301:      	addq	%rdx, %rsi
    6304:      	movq	%rsi, %rcx
    6307:      	movq	%rdi, %rax
    630a:      	jmp	0x62ec <search_primes_for_worker(WorkerProgress&)+0x9c>
    630c:      	nopl	(%rax)
    6310:      	xorl	%edx, %edx
    6312:      	cmpq	%rcx, %rax
    6315:      	setg	%dl
    6318:      	addl	%edx, %ecx
    631a:      	movl	0x4(%r14), %eax
    631e:      	cmpl	%ecx, %eax
    6320:      	ja	0x62a0 <search_primes_for_worker(WorkerProgress&)+0x50>
    6326:      	movl	$0x8, %esi
    632b:      	nopl	(%rax,%rax)
    6330:      	movl	%eax, %edi
    6332:      	movq	%rbx, %rax
    6335:      	xorl	%edx, %edx
    6337:      	divq	%rdi
    633a:      	testq	%rdx, %rdx
    633d:      	je	0x62bb <search_primes_for_worker(WorkerProgress&)+0x6b>
    6343:      	cmpq	$0x6638, %rsi           # imm = 0x6638
    634a:      	je	0x62a0 <search_primes_for_worker(WorkerProgress&)+0x50>
    6350:      	movl	(%r14,%rsi), %eax
    6354:      	addq	$0x4, %rsi
    6358:      	cmpl	%ecx, %eax
    635a:      	jbe	0x6330 <search_primes_for_worker(WorkerProgress&)+0xe0>
    635c:      	jmp	0x62a0 <search_primes_for_worker(WorkerProgress&)+0x50>
    6361:      	nopw	%cs:(%rax,%rax)
    636b:      	nopl	(%rax,%rax)
    6370:      	movq	(%rsp), %rdi
    6374:      	leaq	0x42cd5(%rip), %rsi     # 0x49050 <template parameter object for SearchLimits{100000l, 1000000l, 15l, 4293001441l}>
    637b:      	movq	%rbp, %rdx
    637e:      	movq	%rbx, %rcx
    6381:      	movq	%r10, %r14
    6384:      	movq	%r11, %r15
    6387:      	callq	0x12a40 <worker_checkpoint_ends(WorkerProgress&, SearchLimits const&, long, long)>
    638c:      	movq	%r15, %r11
    638f:      	movl	$0xffe200df, %r15d      # imm = 0xFFE200DF
    6395:      	movq	%r14, %r10
    6398:      	leaq	0x1f1001(%rip), %r14    # 0x1f73a0 <base_primes>
    639f:      	testb	%al, %al
    63a1:      	je	0x62bb <search_primes_for_worker(WorkerProgress&)+0x6b>
    63a7:      	addq	$0x8, %rsp
    63ab:      	popq	%rbx
    63ac:      	popq	%r12
    63ae:      	popq	%r13
    63b0:      	popq	%r14
    63b2:      	popq	%r15
    63b4:      	popq	%rbp
    63b5:      	retq
    63b6:      	nopw	%cs:(%rax,%rax)

